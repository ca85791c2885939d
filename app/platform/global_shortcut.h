// Ctrl+Alt+C from anywhere on the desktop, while the program runs (also minimised): on Windows
// a registered hot key, on X11 a key grab on the root window. Where another program holds the
// key already, the shortcut says so and the program carries on without it.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

namespace velquor::app {

class GlobalShortcut : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
  public:
    enum class State {
        held,         // the key is the program's wherever the focus is
        taken,        // another program holds it
        unsupported,  // the platform has no such key (a Wayland session, Qt's offscreen one)
    };

    // Takes Ctrl+Alt+C for `window` (its native window receives the hot key on Windows).
    explicit GlobalShortcut(QWidget& window);
    ~GlobalShortcut() override;

    State state() const { return state_; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

  signals:
    // Ctrl+Alt+C was pressed, in whatever program had the focus.
    void activated();

  private:
    void take(QWidget& window);
    void release();

    State state_ = State::unsupported;
    unsigned keycode_ = 0;        // X11: the key's code on this keyboard
    unsigned root_ = 0;           // X11: the root window grabbed on
    void* connection_ = nullptr;  // X11: xcb_connection_t
    void* hwnd_ = nullptr;        // Windows: the window the hot key is registered for
};

// "Ctrl+Alt+C", as the tooltip and the guide name it.
QString global_shortcut_text();

}  // namespace velquor::app
