#include "eyedropper/capture_canvas.h"

#include <cmath>

#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "eyedropper/loupe.h"
#include "eyedropper/pick_geometry.h"

namespace velquor {

CaptureCanvas::CaptureCanvas(QImage capture, QWidget* parent)
    // The backing store is 32-bit RGB: converting once here makes every repaint a plain copy.
    : QWidget(parent), capture_(std::move(capture).convertToFormat(QImage::Format_RGB32)) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // paintEvent covers every pixel itself
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(true);  // the loupe follows the pointer, not only a dragged one
    loupe_ = new Loupe(capture_, this);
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

void CaptureCanvas::showEvent(QShowEvent*) {
    // Wherever the pointer stands when the overlay opens, the loupe is already beside it.
    pointer_ = QPointF(mapFromGlobal(QCursor::pos()));
    aim();
}

void CaptureCanvas::mouseMoveEvent(QMouseEvent* event) {
    // A move to where the pointer already is (a compositor telling it again as a device comes
    // or goes) keeps the keys' nudge.
    const QPointF pointer = position_of(event);
    if (pointer == pointer_) return;
    pointer_ = pointer;
    nudge_ = QPoint();
    aim();
}

void CaptureCanvas::enterEvent(QEnterEvent* event) {
    // Where the window system tells the pointer's place only as it enters (Wayland, which the
    // program asks nothing of where the pointer is), the loupe goes there before any move.
    pointer_ = event->scenePosition() - QPointF(mapTo(window(), QPoint(0, 0)));
    aim();
}

void CaptureCanvas::wheelEvent(QWheelEvent* event) {
    const int steps = wheel_.take(event->angleDelta().y());
    if (steps != 0) {
        // Ctrl+wheel takes a larger or smaller square, as "[" and "]" do.
        if (event->modifiers() & Qt::ControlModifier)
            step_sample(steps);
        else
            loupe_->zoom_by(steps);
    }
    event->accept();
}

void CaptureCanvas::mouseReleaseEvent(QMouseEvent* event) { release(event); }

void CaptureCanvas::release(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !on_left_release_) return;
    on_left_release_(position_of(event));
}

QPointF CaptureCanvas::position_of(QMouseEvent* event) const {
    // The widget-relative position is rounded to whole logical pixels, which at a ratio of 1.5
    // or 2 can name the neighbouring device pixel; the window-relative one keeps the fraction.
    return event->scenePosition() - QPointF(mapTo(window(), QPoint(0, 0)));
}

QPoint CaptureCanvas::pixel_under(QPointF position) const {
    const qreal ratio = devicePixelRatioF();
    return device_pixel(position, ratio) -
           capture_origin(device_size(size(), ratio), capture_.size());
}

std::optional<QPoint> CaptureCanvas::pixel_for_release(QPointF position) const {
    const QPoint pixel = pixel_under(position) + nudge_;
    if (!capture_.rect().contains(pixel)) return std::nullopt;
    return pixel;
}

void CaptureCanvas::nudge(QPoint delta) {
    // Wayland lets no program move the pointer: there, as at fractional ratios, the aim moves.
    static const bool pointer_moves =
        !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
    if (pointer_moves && devicePixelRatioF() == 1.0) {
        // The pointer moves, and its move aims the loupe.
        QCursor::setPos(QCursor::pos() + delta);
        return;
    }
    const QPoint pixel = pixel_under(pointer_) + nudge_ + delta;
    if (!capture_.rect().contains(pixel)) return;
    nudge_ += delta;
    aim();
}

void CaptureCanvas::step_sample(int steps) {
    if (loupe_->step_sample(steps) && on_aimed_) on_aimed_();
}

void CaptureCanvas::aim() {
    const QPoint pixel = pixel_under(pointer_) + nudge_;
    const bool moved = pixel != loupe_->aimed();
    loupe_->aim(pixel, QPoint(static_cast<int>(std::floor(pointer_.x())),
                              static_cast<int>(std::floor(pointer_.y()))));
    if (moved && on_aimed_) on_aimed_();
}

}  // namespace velquor
