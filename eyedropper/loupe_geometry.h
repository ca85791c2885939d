// The loupe that follows the pointer over the overlay: how much of the capture it shows, how
// large, and where it stands so that it is whole and never covers the pixel being aimed at.
// Sizes and positions on the overlay are in logical pixels; the capture is in device pixels.
#pragma once

#include <array>

#include <QPoint>
#include <QRect>
#include <QSize>

namespace velquor {

// A zoom of the mouse wheel (logical pixels a capture pixel takes in the loupe) and the capture
// pixels shown across and down at it: more as the zoom falls, so that the loupe keeps about its
// size at every zoom, and always odd, so that the pixel a click takes stands in the middle.
struct LoupeZoom {
    int zoom;
    int pixels;
};
inline constexpr std::array<LoupeZoom, 6> kLoupeZooms = {
    {{4, 31}, {6, 21}, {8, 17}, {10, 15}, {15, 11}, {20, 9}}};
inline constexpr int kDefaultLoupeZoom = 10;
// Device pixels a magnified pixel must take before a grid is drawn between the pixels.
inline constexpr int kMinGridPixel = 6;
// The gap between the pointer and the loupe.
inline constexpr int kLoupeGap = 16;

// The zoom `steps` wheel notches on from `zoom` (positive: larger), held within kLoupeZooms.
int loupe_zoom_after(int zoom, int steps);

// The capture pixels shown across and down at `zoom`, one of kLoupeZooms.
int loupe_pixels(int zoom);

// The side of the magnified square at `zoom`, in logical pixels.
int loupe_square_side(int zoom);

// Whether a grid shows between the magnified pixels at this zoom and device pixel ratio.
bool loupe_grid_shown(int zoom, double device_pixel_ratio);

// Where a loupe of size `loupe` stands on an overlay of size `screen` for a pointer at
// `pointer`: lower right of it, by kLoupeGap, and on the other side of it (left, above or both)
// wherever it would pass an edge there. On a screen too small for the loupe beside the pointer
// on either side it stays on the side with more room, as far inside as it can.
QRect loupe_rect(QPoint pointer, QSize loupe, QSize screen);

}  // namespace velquor
