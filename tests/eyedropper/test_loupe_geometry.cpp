// Where the loupe stands and how it magnifies: whole on the screen, beside the pointer and never
// over the pixel aimed at, near every corner, at 100 % and at 150 %.
#include <gtest/gtest.h>

#include <ostream>

#include "eyedropper/loupe_geometry.h"

// Stays in the global namespace with QRect, because GoogleTest finds PrintTo by argument-dependent
// lookup; inside velquor it would not be found. A failure then reads as size and position, such as
// 150x230+977+557.
void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
}

namespace velquor {
namespace {

TEST(LoupeRect, BesidePointerWholeAndClearOfItNearEveryCorner) {
    const QSize full_hd(1920, 1080);
    const QSize four_k_at_150(2560, 1440);  // 3840x2160 in logical pixels at 150 %
    const QSize loupe(150, 230);            // 15 pixels at 10x and the readout under them
    const QSize large(300, 380);
    // The expected places keep 17 pixels between the pointer and the loupe's nearest column and
    // row, and each axis flips by itself. To the right, 960 + 17 = 977; flipped, the loupe's last
    // column is 1919 - 17 = 1902, so it starts at 1753. From x = 1753 the loupe ends exactly at
    // 1770 + 150 = 1920; from 1754 it would need 1921, so it goes left.
    const struct {
        const char* what;
        QSize screen, loupe;
        QPoint pointer;
        QRect rect;
    } cases[] = {
        {"middle: lower right", full_hd, loupe, {960, 540}, {{977, 557}, loupe}},
        {"top left corner", full_hd, loupe, {0, 0}, {{17, 17}, loupe}},
        {"top right corner: left of the pointer", full_hd, loupe, {1919, 0}, {{1753, 17}, loupe}},
        {"bottom left corner: above it", full_hd, loupe, {0, 1079}, {{17, 833}, loupe}},
        {"bottom right corner: both", full_hd, loupe, {1919, 1079}, {{1753, 833}, loupe}},
        {"just fits on the right", full_hd, loupe, {1753, 100}, {{1770, 117}, loupe}},
        {"one pixel more flips", full_hd, loupe, {1754, 100}, {{1588, 117}, loupe}},
        {"4K at 150 %, bottom right", four_k_at_150, large, {2559, 1439}, {{2243, 1043}, large}},
        {"4K at 150 %, top left", four_k_at_150, large, {0, 0}, {{17, 17}, large}},
        {"4K at 150 %, right edge", four_k_at_150, large, {2400, 700}, {{2084, 717}, large}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect rect = loupe_rect(c.pointer, c.loupe, c.screen);
        EXPECT_EQ(rect, c.rect);
        EXPECT_TRUE(QRect(QPoint(0, 0), c.screen).contains(rect)) << "the loupe is cut off";
        EXPECT_FALSE(rect.contains(c.pointer)) << "the loupe covers the pixel aimed at";
    }
}

TEST(LoupeRect, ScreenTooSmallForEitherSideKeepsTheLoupeOnIt) {
    const QSize screen(400, 300);
    // Right of the pointer needs 217 + 300 = 517 of 400 columns, and the left side would start
    // below zero; the height fits neither way. Both axes then fall back to 0, even though the
    // loupe covers the pointer.
    const QRect rect = loupe_rect({200, 150}, {300, 380}, screen);
    EXPECT_EQ(rect.left(), 0);
    EXPECT_EQ(rect.top(), 0);
}

TEST(LoupeZoom, WheelStepsWithinTheZooms) {
    // Steps move through the list of zooms and are not added to the zoom; a step too many stays at
    // 4 or 20.
    const struct {
        int zoom, steps, after;
    } cases[] = {
        {10, 1, 15}, {10, -1, 8}, {10, 2, 20}, {20, 1, 20}, {4, -1, 4},
        {4, -3, 4},  {6, 5, 20},  {15, -5, 4}, {10, 0, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loupe_zoom_after(c.zoom, c.steps), c.after) << c.zoom << " by " << c.steps;
}

TEST(LoupeGrid, OnlyWhereAMagnifiedPixelIsSixDevicePixelsWide) {
    // Zoom times ratio decides: 4 at 1.5 gives 6 and shows the grid, 4 at 1.25 gives 5 and does
    // not.
    const struct {
        int zoom;
        double ratio;
        bool grid;
    } cases[] = {
        {4, 1.0, false}, {6, 1.0, true}, {4, 1.5, true},  {4, 1.25, false},
        {10, 1.0, true}, {4, 2.0, true}, {20, 1.0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loupe_grid_shown(c.zoom, c.ratio), c.grid) << c.zoom << " at " << c.ratio;
}

// Zoomed out, the loupe shows more pixels rather than shrinking below its own readout.
TEST(LoupeZoom, SquareKeepsAboutItsSizeAtEveryZoom) {
    EXPECT_EQ(loupe_pixels(4), 31);
    EXPECT_EQ(loupe_pixels(kDefaultLoupeZoom), 15);
    EXPECT_EQ(loupe_pixels(20), 9);
    for (const LoupeZoom& z : kLoupeZooms) {
        // An odd count leaves equally many pixels on both sides of the one aimed at.
        EXPECT_EQ(z.pixels % 2, 1) << "no middle pixel at " << z.zoom << "x";
        EXPECT_GE(loupe_square_side(z.zoom), 120) << z.zoom << "x";
        // The bound is reached exactly at 20x, where 9 pixels make 180.
        EXPECT_LE(loupe_square_side(z.zoom), 180) << z.zoom << "x";
    }
}

}  // namespace
}  // namespace velquor
