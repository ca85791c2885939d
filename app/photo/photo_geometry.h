// Where a photo lies in its view and which photo pixel a position falls on. The zoom is in
// device pixels per photo pixel (1 is 100 %: one photo pixel on one pixel of the screen);
// positions in the view are in logical pixels, as Qt gives them.
#pragma once

#include <array>

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QSizeF>

namespace velquor::app {

// The zooms of the wheel, 25 % to 1600 %.
inline constexpr std::array<double, 13> kPhotoZooms = {0.25, 1.0 / 3, 0.5, 2.0 / 3, 1,  1.5, 2,
                                                       3,    4,       6,   8,       12, 16};

// The zoom that shows all of a photo of `photo` pixels in a view of `view` device pixels.
double fit_zoom(QSize photo, QSize view);

// The zoom `steps` wheel notches on from `zoom` (positive: larger): the next of kPhotoZooms
// past it, so that a fitted photo steps onto the list; held within the list.
double photo_zoom_after(double zoom, int steps);

struct PhotoPlace {
    QPointF origin;  // where the photo's top-left corner lies in the view, logical pixels
    double zoom;
};

// The place at `zoom` that keeps the photo point under `about` where it is.
PhotoPlace zoomed_about(const PhotoPlace& place, double zoom, QPointF about, double ratio);

// The place held so that the photo covers the view where it is larger than the view, and
// stands in the middle along an axis where it is smaller.
PhotoPlace held_in_view(const PhotoPlace& place, QSize photo, QSizeF view, double ratio);

// The photo pixel under `position`, inside the photo or not.
QPoint photo_pixel_at(const PhotoPlace& place, QPointF position, double ratio);

}  // namespace velquor::app
