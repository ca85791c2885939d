/*
 * Picks a tool window's corner: right of the main window, else left, else against the room's right
 * edge.
 */
#include "app/controls/placement.h"

#include <algorithm>

namespace velquor::app {
namespace {

constexpr int kGap = 8;

}  // namespace

QPoint beside(const QRect& main, const QSize& size, const QRect& room) {
    const QPoint right(main.right() + 1 + kGap, main.top());
    if (!room.isValid()) return right;
    int x = right.x();
    if (x + size.width() - 1 > room.right()) {
        const int left = main.left() - kGap - size.width();
        x = left >= room.left() ? left : std::max(room.left(), room.right() + 1 - size.width());
    }
    // The max keeps the upper bound from falling below the lower, which clamp requires; a window
    // wider than the room starts at its left edge.
    x = std::clamp(x, room.left(), std::max(room.left(), room.right() + 1 - size.width()));
    const int y =
        std::clamp(main.top(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height()));
    return {x, y};
}

}  // namespace velquor::app
