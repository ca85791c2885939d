// The mouse pointer of the credit line: a heart, which Qt has no shape for.
#pragma once

#include <QCursor>
#include <QPixmap>

namespace velquor::app {

// A red heart with a dark outline on a transparent square of `size` pixels.
QPixmap heart_pixmap(int size = 32);

// The heart as a cursor, its hot spot at the heart's centre.
QCursor heart_cursor();

}  // namespace velquor::app
