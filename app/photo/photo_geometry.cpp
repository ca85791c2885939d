/*
 * Computes zooms, places and pixel positions without keeping any state: a place goes in and a new
 * one comes out. Placing, holding and picking all convert through scale(), so they agree on the
 * photo's size in the view. zoomed_about may leave the photo outside its limits, so its result is
 * meant to pass through held_in_view.
 */
#include "app/photo/photo_geometry.h"

#include <algorithm>
#include <cmath>

namespace velquor::app {

namespace {

// A zoom this close to a listed one counts as it, so that a step from it moves on.
constexpr double kSameZoom = 1e-6;

// Logical pixels a photo pixel takes.
double scale(double zoom, double ratio) { return zoom / ratio; }

// One axis of the origin. A photo 1000 long in a view of 400 may start from -600 to 0; one 200
// long starts at 100. The early return also keeps the clamp's lower bound below its upper one.
double held(double origin, double photo_length, double view_length) {
    if (photo_length <= view_length) return (view_length - photo_length) / 2;
    return std::clamp(origin, view_length - photo_length, 0.0);
}

}  // namespace

double fit_zoom(QSize photo, QSize view) {
    if (photo.isEmpty() || view.isEmpty()) return 1;
    return std::min(static_cast<double>(view.width()) / photo.width(),
                    static_cast<double>(view.height()) / photo.height());
}

double photo_zoom_after(double zoom, int steps) {
    if (steps == 0) return zoom;
    if (steps > 0) {
        // The first listed zoom past this one, then on from there.
        auto at = std::ranges::find_if(kPhotoZooms, [&](double z) { return z > zoom + kSameZoom; });
        if (at == kPhotoZooms.end()) return kPhotoZooms.back();
        // Finding the entry already spends one step. From 0.9, two steps find 1 at index 4 and end
        // at index 5, 1.5.
        const auto index = std::min<std::ptrdiff_t>(at - kPhotoZooms.begin() + steps - 1,
                                                    std::ssize(kPhotoZooms) - 1);
        return kPhotoZooms[static_cast<std::size_t>(index)];
    }
    auto at = std::ranges::find_if(kPhotoZooms.rbegin(), kPhotoZooms.rend(),
                                   [&](double z) { return z < zoom - kSameZoom; });
    if (at == kPhotoZooms.rend()) return kPhotoZooms.front();
    // Turns the reverse distance into a forward index; `steps` is negative here. From 0.9, -2
    // steps find 2/3 at index 3 and end at index 2, 0.5.
    const auto index = std::max<std::ptrdiff_t>(
        std::ssize(kPhotoZooms) - 1 - (at - kPhotoZooms.rbegin()) + steps + 1, 0);
    return kPhotoZooms[static_cast<std::size_t>(index)];
}

PhotoPlace zoomed_about(const PhotoPlace& place, double zoom, QPointF about, double ratio) {
    const QPointF point = (about - place.origin) / scale(place.zoom, ratio);
    return {about - point * scale(zoom, ratio), zoom};
}

PhotoPlace held_in_view(const PhotoPlace& place, QSize photo, QSizeF view, double ratio) {
    const double s = scale(place.zoom, ratio);
    return {{held(place.origin.x(), photo.width() * s, view.width()),
             held(place.origin.y(), photo.height() * s, view.height())},
            place.zoom};
}

QPoint photo_pixel_at(const PhotoPlace& place, QPointF position, double ratio) {
    const QPointF point = (position - place.origin) / scale(place.zoom, ratio);
    // Floor, not a plain cast: a position just left of the photo must give -1, not pixel 0.
    return {static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y()))};
}

}  // namespace velquor::app
