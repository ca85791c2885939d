// The screen eyedropper: the command of the main window's eyedropper button.
#pragma once

#include <functional>

#include <QObject>
#include <QPixmap>

namespace velquor {

class absorb_color;
class EyedropperHost;

class Eyedropper : public QObject {
  public:
    // How the screen is captured; the default takes the primary screen through Qt.
    using ScreenGrab = std::function<QPixmap()>;

    explicit Eyedropper(EyedropperHost& host, QObject* parent = nullptr);
    ~Eyedropper() override;

    // One whole run: minimises the host's window, pauses 0.2 s without handling events,
    // captures the screen into a private PNG file, shows the overlay and waits in a nested
    // event loop (the program's other windows stay live) until the overlay is gone, then
    // restores the window and deletes the file. Returns when the run is over. A press while a
    // run is in progress is ignored. On a failure the window comes back and the file is
    // deleted all the same, and then the host is told (EyedropperHost::eyedropper_failed).
    void buttonCaptureClick();

    // The overlay of the run in progress, or null.
    absorb_color* overlay() const { return overlay_; }

    void set_screen_grab(ScreenGrab grab) { grab_ = std::move(grab); }

  private:
    void run();

    EyedropperHost& host_;
    ScreenGrab grab_;
    bool running_ = false;
    absorb_color* overlay_ = nullptr;
};

}  // namespace velquor
