// The screen eyedropper: the screen captured, shown full-screen, and the pixel under the user's
// click reported as the colour picked.
#pragma once

#include <exception>
#include <functional>

#include <QImage>
#include <QObject>

#include "core/colour8.h"
#include "eyedropper/screen_capture.h"
#include "match/match_run.h"

class QWidget;

namespace velquor {

class absorb_color;

class Eyedropper : public QObject {
    Q_OBJECT
  public:
    // How the screen is captured, as Format_RGB32; a null image where it cannot be. The default
    // takes the primary screen (PrimaryScreenGrab).
    using ScreenGrab = std::function<QImage()>;

    // `window` is minimised during a run, restored after it, and parents the overlay.
    explicit Eyedropper(QWidget* window, QObject* parent = nullptr);
    ~Eyedropper() override;

    // One whole run: minimises the window, pauses 0.2 s without handling events, captures the
    // screen into a private PNG file, shows the overlay and waits in a nested event loop (the
    // program's other windows stay live) until the overlay is gone, then restores the window
    // and deletes the file. Returns when the run is over. A call while a run is in progress is
    // ignored. On a failure the window comes back and the file is deleted all the same, and
    // then `failed` is emitted.
    void pick_from_screen();

    // The overlay of the run in progress, or null.
    absorb_color* overlay() const { return overlay_; }

    void set_screen_grab(ScreenGrab grab) { grab_ = std::move(grab); }

    // Where the loupe's names come from: asked at each run for the active card's reader, which
    // the run then calls off the event-loop thread. Without one the loupe names nothing.
    using CardSource = std::function<CardLoader()>;
    void set_card_source(CardSource source) { card_source_ = std::move(source); }

  signals:
    // The pixel under the click, while the window is still minimised and the overlay open.
    void picked(velquor::Colour8 colour);
    // A run that failed, once the window is back and the failure's line is on standard error.
    void failed(const std::exception& failure);

  private:
    void run();

    QWidget* window_;
    PrimaryScreenGrab screen_;
    ScreenGrab grab_;  // in place of screen_ where set
    CardSource card_source_;
    bool running_ = false;
    absorb_color* overlay_ = nullptr;
};

}  // namespace velquor
