#include "eyedropper/capture_canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "eyedropper/pick_geometry.h"

namespace velquor {

CaptureCanvas::CaptureCanvas(QImage capture, QWidget* parent)
    // The backing store is 32-bit RGB: converting once here makes every repaint a plain copy.
    : QWidget(parent), capture_(std::move(capture).convertToFormat(QImage::Format_RGB32)) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // paintEvent covers every pixel itself
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Qt routes a pointer event by its position rounded to whole logical pixels: at a ratio of
    // 2 the screen's last device column rounds to just beyond the canvas, and its release goes
    // to the window around it. Those releases are the canvas's too.
    if (parent != nullptr) parent->installEventFilter(this);
}

bool CaptureCanvas::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::MouseButtonRelease) {
        release(static_cast<QMouseEvent*>(event));
        return true;
    }
    return false;
}

void CaptureCanvas::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    const QPoint origin = capture_origin(device_size(size(), ratio), capture_.size());
    const QRectF target(QPointF(origin) / ratio, QSizeF(capture_.size()) / ratio);

    QPainter painter(this);
    if (!target.contains(QRectF(event->rect()))) painter.fillRect(event->rect(), Qt::white);
    painter.drawImage(target, capture_, QRectF(QPointF(0, 0), QSizeF(capture_.size())));
}

void CaptureCanvas::mouseReleaseEvent(QMouseEvent* event) { release(event); }

void CaptureCanvas::release(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !on_left_release_) return;
    // The widget-relative position is rounded to whole logical pixels, which at a ratio of 1.5
    // or 2 can name the neighbouring device pixel; the window-relative one keeps the fraction.
    on_left_release_(event->scenePosition() - QPointF(mapTo(window(), QPoint(0, 0))));
}

}  // namespace velquor
