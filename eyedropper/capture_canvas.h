// The overlay's drawing area: a white canvas with the capture drawn on it, one device pixel
// for each capture pixel, the loupe beside the pointer, and the left-button release handed on
// to the pick.
#pragma once

#include <functional>
#include <optional>

#include <QImage>
#include <QPoint>
#include <QWidget>

#include "eyedropper/wheel_notches.h"

namespace velquor {

class Loupe;

class CaptureCanvas : public QWidget {
  public:
    using Release = std::function<void(QPointF position)>;
    // Told each time the loupe aims at another capture pixel or samples another square.
    using Aimed = std::function<void()>;

    CaptureCanvas(QImage capture, QWidget* parent);

    // Called on each release of the left button, with the position in logical pixels relative
    // to the canvas (outside it when the button was pressed on it and released beyond).
    void on_left_release(Release handler) { on_left_release_ = std::move(handler); }
    void on_aimed(Aimed handler) { on_aimed_ = std::move(handler); }

    // The capture pixel a release at `position` takes (the centre of the sampled square): the
    // one under it, moved by the arrow keys' nudge since the pointer last moved; nothing outside
    // the capture.
    std::optional<QPoint> pixel_for_release(QPointF position) const;

    // The arrow keys: the pixel aimed at moves by `delta` device pixels. Where a device pixel is
    // a logical one, the pointer itself moves; elsewhere the aim moves from the pointer, until
    // the pointer next moves.
    void nudge(QPoint delta);
    // "[", "]" and Ctrl+wheel: the loupe samples a square `steps` sides larger (or smaller).
    void step_sample(int steps);

    Loupe* loupe() const { return loupe_; }
    const QImage& capture() const { return capture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void release(QMouseEvent* event);
    // The capture pixel under a pointer position, inside the capture or not.
    QPoint pixel_under(QPointF position) const;
    QPointF position_of(QMouseEvent* event) const;
    void aim();

    QImage capture_;
    Loupe* loupe_ = nullptr;
    QPointF pointer_;
    QPoint nudge_;
    WheelNotches wheel_;
    Release on_left_release_;
    Aimed on_aimed_;
};

}  // namespace velquor
