// Reading one pixel of the capture file without decoding the whole image.
#pragma once

#include <optional>

#include <QColor>
#include <QString>

namespace velquor {

// The pixel (x, y) of the capture PNG at `path`, read straight from its stored (uncompressed)
// image data, as write_capture_png lays them out: an 8-bit RGB PNG, no interlace, its zlib
// stream made of stored blocks, every row unfiltered. Nothing where the file is laid out in
// any other way or cannot be read, or the point lies outside the image: the caller then
// decodes the file whole.
std::optional<QRgb> read_capture_pixel(const QString& path, int x, int y);

}  // namespace velquor
