/*
 * Checks the arithmetic between a pointer position and the reported colour text, with no screen or
 * window needed. capture_origin places the capture on the canvas in device pixels, and
 * capture_pixel_at turns a logical position into a pixel of that capture or an empty optional
 * outside it. The remaining tests fix the text form of a colour and its way back to components.
 * Most cases sit on an edge or at a fractional ratio, where an error of one pixel would appear.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>

#include "core/colour8.h"
#include "eyedropper/pick_geometry.h"

// Readable failures: "(3, 6)" rather than the point's bytes.
void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }

namespace velquor {
namespace {

// Canvas and capture are halved separately, each rounded down, and then subtracted: for a capture
// 101 wide on 1920, 960 - 50 = 910. Halving the difference instead would give 909. A larger
// capture gives a negative origin, as in 640 - 960 = -320.
TEST(CaptureOrigin, CentresTheCaptureAtHalfTheCanvasRoundedDown) {
    const struct {
        QSize canvas, capture;
        QPoint origin;
    } cases[] = {
        {{1920, 1080}, {1920, 1080}, {0, 0}},       // the usual case: the capture fills the canvas
        {{1921, 1081}, {1921, 1081}, {0, 0}},       // odd sizes too
        {{1920, 1080}, {100, 80}, {910, 500}},      // a smaller capture, white around it
        {{1920, 1080}, {101, 81}, {910, 500}},      // odd capture: its centre rounds down as well
        {{1921, 1081}, {100, 80}, {910, 500}},      // odd canvas
        {{1280, 720}, {1920, 1080}, {-320, -180}},  // a larger capture overhangs every edge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.canvas.width() << "x" << c.canvas.height() << " / "
                                        << c.capture.width() << "x" << c.capture.height());
        EXPECT_EQ(capture_origin(c.canvas, c.capture), c.origin);
    }
}

// The position is scaled by the ratio, taken down to a whole device pixel and moved by the
// capture's origin: 1009 becomes 1009 - 910 = 99 in the small capture. Rounding must go down, not
// towards zero, or -0.5 would count as pixel 0. Rounding to the nearest is no answer to inexact
// products either, since 1919.9 must stay 1919.
TEST(CapturePixelAt, MapsLogicalPositionsToCapturePixels) {
    const QSize full_hd(1920, 1080);
    const QSize small(100, 80);
    const struct {
        const char* what;
        QPointF position;
        qreal ratio;
        QSize canvas, capture;
        std::optional<QPoint> pixel;
    } cases[] = {
        {"top-left corner", {0, 0}, 1, full_hd, full_hd, QPoint(0, 0)},
        {"bottom-right corner", {1919, 1079}, 1, full_hd, full_hd, QPoint(1919, 1079)},
        {"fraction of a pixel", {1919.9, 1079.9}, 1, full_hd, full_hd, QPoint(1919, 1079)},
        {"right of the capture", {1920, 0}, 1, full_hd, full_hd, std::nullopt},
        {"below the capture", {0, 1080}, 1, full_hd, full_hd, std::nullopt},
        {"just left of it", {-0.5, 10}, 1, full_hd, full_hd, std::nullopt},
        {"just above it", {10, -0.01}, 1, full_hd, full_hd, std::nullopt},

        {"ratio 2, origin", {0, 0}, 2, {960, 540}, full_hd, QPoint(0, 0)},
        {"ratio 2, half a point", {0.5, 0.5}, 2, {960, 540}, full_hd, QPoint(1, 1)},
        {"ratio 2, inside", {10, 20}, 2, {960, 540}, full_hd, QPoint(20, 40)},
        {"ratio 2, last pixel", {959.5, 539.5}, 2, {960, 540}, full_hd, QPoint(1919, 1079)},
        {"ratio 2, right edge", {960, 0}, 2, {960, 540}, full_hd, std::nullopt},

        // Qt reports native pixel n as n / ratio; the product must give n back, not n - 1.
        {"ratio 1.5, pixel 1", {1 / 1.5, 2 / 1.5}, 1.5, {1280, 720}, full_hd, QPoint(1, 2)},
        {"ratio 1.5, last pixel",
         {1919 / 1.5, 1079 / 1.5},
         1.5,
         {1280, 720},
         full_hd,
         QPoint(1919, 1079)},
        {"ratio 1.5, inside", {100, 100}, 1.5, {1280, 720}, full_hd, QPoint(150, 150)},
        {"ratio 1.5, right edge", {1280, 0}, 1.5, {1280, 720}, full_hd, std::nullopt},
        {"ratio 1.75", {61 / 1.75, 115 / 1.75}, 1.75, {1097, 617}, full_hd, QPoint(61, 115)},
        {"ratio 1.4", {3 / 1.4, 6 / 1.4}, 1.4, {1371, 771}, full_hd, QPoint(3, 6)},
        // At 1.4 the logical screen (1371 x 771) spans 1919.4 x 1079.4 device pixels: the
        // capture still starts at the corner and its last pixel can be picked.
        {"ratio 1.4, last pixel",
         {1919 / 1.4, 1079 / 1.4},
         1.4,
         {1371, 771},
         full_hd,
         QPoint(1919, 1079)},
        // At 1.3 the logical screen (1477 x 831) rounds up to 1920.1 x 1080.3.
        {"ratio 1.3", {51 / 1.3, 59 / 1.3}, 1.3, {1477, 831}, full_hd, QPoint(51, 59)},

        {"small capture, first pixel", {910, 500}, 1, full_hd, small, QPoint(0, 0)},
        {"small capture, last pixel", {1009, 579}, 1, full_hd, small, QPoint(99, 79)},
        {"small capture, left of it", {909, 500}, 1, full_hd, small, std::nullopt},
        {"small capture, right of it", {1010, 500}, 1, full_hd, small, std::nullopt},
        {"small capture, below it", {950, 580}, 1, full_hd, small, std::nullopt},
        {"small capture, ratio 2", {455, 250}, 2, {960, 540}, small, QPoint(0, 0)},
        {"small capture, ratio 2, left", {454.5, 250}, 2, {960, 540}, small, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The canvas size is logical too, and its scaled size needs care at fractional ratios. At
        // 1.4 a width of 1371 gives 1919.4; cut to 1919, its half would be 959 against the
        // capture's 960, and the origin of -1 would shift every pick by one pixel.
        EXPECT_EQ(capture_pixel_at(c.position, c.ratio, c.canvas, c.capture), c.pixel);
    }
}

// Components below 16 need a leading zero: 16, 15, 160 gives 10, 0f, a0. Dropping it would shorten
// the text and shift the digits after it.
TEST(PickedColourText, IsLowerCaseWithTwoDigitsEach) {
    const struct {
        Colour8 colour;
        const char* text;
    } cases[] = {
        {{0, 0, 0}, "#000000"},       {{1, 2, 3}, "#010203"},     {{171, 205, 239}, "#abcdef"},
        {{255, 255, 255}, "#ffffff"}, {{16, 15, 160}, "#100fa0"},
    };
    for (const auto& c : cases) EXPECT_EQ(colour_text(c.colour, HexLetters::lower), c.text);
}

// Over the loop each component takes all 256 values, the third because 7 is odd and so multiplying
// by it modulo 256 repeats none. The three usually differ, so swapped components show: v = 1 gives
// 1, 254, 7.
TEST(PickedColourText, ReadsBackAsTheSameComponents) {
    for (int v = 0; v < 256; ++v) {
        const Colour8 rgb{std::uint8_t(v), std::uint8_t(255 - v), std::uint8_t((v * 7) % 256)};
        // Hex_to_RGB is given the six digits alone, so the leading # is cut off first.
        EXPECT_EQ(Hex_to_RGB(colour_text(rgb, HexLetters::lower).substr(1)), rgb) << v;
    }
}

}  // namespace
}  // namespace velquor
