// The overlay's drawing area: a white canvas with the capture drawn on it, one device pixel
// for each capture pixel, and the left-button release handed on to the pick.
#pragma once

#include <functional>

#include <QImage>
#include <QWidget>

namespace velquor {

class CaptureCanvas : public QWidget {
  public:
    using Release = std::function<void(QPointF position)>;

    CaptureCanvas(QImage capture, QWidget* parent);

    // Called on each release of the left button, with the position in logical pixels relative
    // to the canvas (outside it when the button was pressed on it and released beyond).
    void on_left_release(Release handler) { on_left_release_ = std::move(handler); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void release(QMouseEvent* event);

    QImage capture_;
    Release on_left_release_;
};

}  // namespace velquor
