// Where the capture lies on the overlay's canvas and which capture pixel a pointer position
// falls on. Positions that Qt reports are in logical pixels; the capture is in device pixels.
#pragma once

#include <optional>

#include <QPoint>
#include <QPointF>
#include <QSize>

namespace velquor {

// The number of device pixels whose logical positions lie within a size in logical pixels.
QSize device_size(QSize logical, qreal device_pixel_ratio);

// The top-left corner, in the canvas's device pixels, at which a capture of size `capture` is
// drawn so that its centre lies at (width // 2, height // 2) of a canvas of size `canvas`.
// A capture of the canvas's own size therefore starts at (0, 0).
QPoint capture_origin(QSize canvas, QSize capture);

// The device pixel under a pointer position given in logical pixels. Positions left of or above
// the origin give negative pixels.
QPoint device_pixel(QPointF logical, qreal device_pixel_ratio);

// The capture pixel under a pointer position on the canvas, or nothing where the position lies
// outside the capture.
std::optional<QPoint> capture_pixel_at(QPointF logical, qreal device_pixel_ratio,
                                       QSize canvas_logical, QSize capture);

}  // namespace velquor
