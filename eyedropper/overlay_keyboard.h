// The overlay's hold on the keyboard. The overlay bypasses the window manager, which so never
// gives it the focus: without a hold, keys typed during a pick would reach whatever window had
// the focus before. While the overlay is open it holds the keyboard (an X11 keyboard grab; on
// Windows the overlay is activated), swallows every key, and Escape closes it, which ends the
// run without a pick. The arrow keys nudge the aim, by one device pixel or with Shift by ten;
// "[" and "]" take a smaller or larger sample.
#pragma once

#include <functional>

#include <QBasicTimer>
#include <QObject>
#include <QPoint>

class QWidget;

namespace velquor {

// The sample's steps a key asks for: "[" -1, "]" +1, any other key 0.
int sample_step(int key);
// The nudge an arrow key asks for, in device pixels: one, or with Shift ten; none for any other
// key.
QPoint nudge_of(int key, Qt::KeyboardModifiers modifiers);

class OverlayKeyboard : public QObject {
  public:
    // Starts holding at once and keeps trying until the window system lets it (an X11 grab
    // fails until the window is on the screen). Owned by `overlay`.
    explicit OverlayKeyboard(QWidget& overlay);

    // True once the window system has given the keyboard to the overlay.
    bool held() const { return held_; }

    // Told of each arrow key pressed, as a step in device pixels.
    void on_arrow(std::function<void(QPoint delta)> handler) { on_arrow_ = std::move(handler); }
    // Told of "[" (-1) and "]" (+1).
    void on_sample_step(std::function<void(int steps)> handler) {
        on_sample_step_ = std::move(handler);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    void try_hold();

    QWidget& overlay_;
    QBasicTimer retry_;
    int attempts_ = 0;
    bool held_ = false;
    std::function<void(QPoint)> on_arrow_;
    std::function<void(int)> on_sample_step_;
};

}  // namespace velquor
