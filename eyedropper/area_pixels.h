// The pixels of an image a square sample takes, and the sample they make.
#pragma once

#include <vector>

#include <QImage>
#include <QPoint>

#include "core/colour8.h"
#include "sampling/area_sample.h"

namespace velquor {

// The pixels of the side × side square centred on `centre` that lie on `image`, row by row;
// none where the square misses the image.
std::vector<Colour8> square_pixels(const QImage& image, QPoint centre, int side);

// The sample of that square; black with no spread where it misses the image.
AreaSample sample_at(const QImage& image, QPoint centre, int side);

}  // namespace velquor
