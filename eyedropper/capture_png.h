// The capture file's format: a PNG of 8 bits for each of R, G and B.
#pragma once

#include <QImage>
#include <QString>

namespace velquor {

// Writes `image` to `path` as an 8-bit RGB PNG (alpha, if any, is dropped). The pixel data are
// stored without compression: the file lives for one run only, and a 3840x2160 screen is then
// written and read back in a few tens of milliseconds whatever it shows, where even zlib's
// fastest level with PNG's row filters takes several times as long. Throws Error where the
// file cannot be written.
void write_capture_png(const QImage& image, const QString& path);

}  // namespace velquor
