/*
 * Collects the colours of a square of image pixels, clipped at the image's edge, and passes them
 * on to be reduced to one sample.
 */
#include "eyedropper/area_pixels.h"

#include <QRect>

namespace velquor {

std::vector<Colour8> square_pixels(const QImage& image, QPoint centre, int side) {
    const int half = side / 2;
    // Side 5 around (10, 10) covers 8 to 12 both ways; around (0, 0) the clip leaves 0 to 2, so 9
    // pixels. An even side reaches one pixel further left and up than right and down.
    const QRect square = QRect(centre - QPoint(half, half), QSize(side, side)) & image.rect();
    std::vector<Colour8> pixels;
    if (square.isEmpty()) return pixels;
    pixels.reserve(static_cast<std::size_t>(square.width() * square.height()));
    // The capture and the photo are 32-bit already: their lines are read in place.
    const bool direct =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    // QRect's bottom() and right() are the last row and column inside, hence <=.
    for (int y = square.top(); y <= square.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = square.left(); x <= square.right(); ++x) {
            const QRgb rgb = direct ? line[x] : image.pixel(x, y);
            pixels.push_back({static_cast<std::uint8_t>(qRed(rgb)),
                              static_cast<std::uint8_t>(qGreen(rgb)),
                              static_cast<std::uint8_t>(qBlue(rgb))});
        }
    }
    return pixels;
}

AreaSample sample_at(const QImage& image, QPoint centre, int side) {
    const std::vector<Colour8> pixels = square_pixels(image, centre, side);
    if (pixels.empty()) return {side, {}, 0};
    return sample_area(pixels, side);
}

}  // namespace velquor
