#include "eyedropper/loupe_geometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace velquor {

namespace {

// The start, along one axis, of a loupe of length `length` beside `pointer` on a screen of
// length `screen`: after the pointer where it fits there, else before it where it fits there,
// else on the side with more room, kept on the screen as far as it goes.
int start_beside(int pointer, int length, int screen) {
    const int after = pointer + 1 + kLoupeGap;
    if (after + length <= screen) return after;
    const int before = pointer - kLoupeGap - length;
    if (before >= 0) return before;
    const bool more_room_after = screen - (pointer + 1) >= pointer;
    return std::clamp(more_room_after ? after : before, 0, std::max(0, screen - length));
}

// The entry of kLoupeZooms `steps` on from that of `zoom` (or of the next larger zoom), held
// within them.
const LoupeZoom& zoom_entry(int zoom, int steps) {
    const auto at = std::ranges::lower_bound(kLoupeZooms, zoom, {}, &LoupeZoom::zoom);
    const auto index = static_cast<int>(std::distance(kLoupeZooms.begin(), at)) + steps;
    const int last = static_cast<int>(kLoupeZooms.size()) - 1;
    return kLoupeZooms[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

}  // namespace

int loupe_zoom_after(int zoom, int steps) { return zoom_entry(zoom, steps).zoom; }

int loupe_pixels(int zoom) { return zoom_entry(zoom, 0).pixels; }

int loupe_square_side(int zoom) { return loupe_pixels(zoom) * zoom; }

bool loupe_grid_shown(int zoom, double device_pixel_ratio) {
    return zoom * device_pixel_ratio >= kMinGridPixel - 1e-9;
}

QRect loupe_rect(QPoint pointer, QSize loupe, QSize screen) {
    return QRect(QPoint(start_beside(pointer.x(), loupe.width(), screen.width()),
                        start_beside(pointer.y(), loupe.height(), screen.height())),
                 loupe);
}

}  // namespace velquor
