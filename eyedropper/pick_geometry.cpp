#include "eyedropper/pick_geometry.h"

#include <cmath>

namespace velquor {

namespace {

// Qt divides native pointer positions by the ratio; multiplying back can land a hair below
// the whole pixel it came from (1 / 1.5 * 1.5 < 1), which must still count as that pixel.
constexpr double kPixelSnap = 1e-6;

int floor_to_int(double v) { return static_cast<int>(std::floor(v + kPixelSnap)); }

}  // namespace

QSize device_size(QSize logical, qreal device_pixel_ratio) {
    // Device pixel n lies on the canvas while n / ratio < width, so the canvas spans
    // ceil(width * ratio) device pixels: a screen of 1920 pixels at ratio 1.4 is 1371 logical
    // pixels wide, and 1371 * 1.4 = 1919.4 still covers all 1920.
    return QSize(static_cast<int>(std::ceil(logical.width() * device_pixel_ratio - kPixelSnap)),
                 static_cast<int>(std::ceil(logical.height() * device_pixel_ratio - kPixelSnap)));
}

QPoint capture_origin(QSize canvas, QSize capture) {
    return QPoint(canvas.width() / 2 - capture.width() / 2,
                  canvas.height() / 2 - capture.height() / 2);
}

QPoint device_pixel(QPointF logical, qreal device_pixel_ratio) {
    return QPoint(floor_to_int(logical.x() * device_pixel_ratio),
                  floor_to_int(logical.y() * device_pixel_ratio));
}

std::optional<QPoint> capture_pixel_at(QPointF logical, qreal device_pixel_ratio,
                                       QSize canvas_logical, QSize capture) {
    const QPoint origin = capture_origin(device_size(canvas_logical, device_pixel_ratio), capture);
    const QPoint pixel = device_pixel(logical, device_pixel_ratio) - origin;
    if (pixel.x() < 0 || pixel.y() < 0 || pixel.x() >= capture.width() ||
        pixel.y() >= capture.height())
        return std::nullopt;
    return pixel;
}

}  // namespace velquor
