// Where a tool window of the program opens: beside the main window, not over it.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace velquor::app {

// The top-left corner for a window of `size` beside `main` (frames, on the screen's `room`):
// to its right where the room has space, else to its left, else as far right as the room
// allows; its top level with the main window's, kept within the room. An invalid room keeps it
// to the right.
QPoint beside(const QRect& main, const QSize& size, const QRect& room);

}  // namespace velquor::app
