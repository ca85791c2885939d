// The screen eyedropper: the screen captured, shown full-screen, and the pixel under the user's
// click reported as the colour picked.
#pragma once

#include <exception>
#include <functional>

#include <QImage>
#include <QObject>

#include "core/colour8.h"
#include "eyedropper/pixel_namer.h"
#include "eyedropper/screen_grabber.h"

class QWidget;

namespace velquor {

class absorb_color;

class Eyedropper : public QObject {
    Q_OBJECT
  public:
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

    bool running() const { return running_; }
    // The overlay of the run in progress, or null.
    absorb_color* overlay() const { return overlay_; }

    // The screen is captured by `grab` (as Format_RGB32; a null image where it cannot be) in
    // place of the platform's own way, make_screen_grabber().
    void set_screen_grab(ScreenGrab grab) {
        set_screen_grabber(make_given_grabber(std::move(grab)));
    }
    void set_screen_grabber(std::unique_ptr<ScreenGrabber> grabber) {
        grabber_ = std::move(grabber);
    }

    // The loupe of the run in progress names each pixel it aims at by `namer` from now on; once
    // `namesWanted` has asked for it, the namer may come at any time of the run, or never (the
    // loupe then names nothing). Ignored between runs.
    void name_with(PixelNamer namer);
    // Or what the loupe says in the name's place, where it has nothing to name by.
    void note_in_loupe(const QString& note);

  signals:
    // The pixel under the click, while the window is still minimised and the overlay open.
    void picked(velquor::Colour8 colour);
    // A run that failed, once the window is back and the failure's line is on standard error.
    void failed(const std::exception& failure);
    // A run's overlay is open: its loupe would name the pixels it aims at (name_with).
    void namesWanted();
    // The run's colour came from the platform's own picker, one pixel without the loupe (a
    // desktop portal that cannot capture the screen), after `picked`.
    void pickedWithoutLoupe();

  private:
    void run();

    QWidget* window_;
    std::unique_ptr<ScreenGrabber> grabber_;  // made at the first run's pause, then kept
    bool running_ = false;
    absorb_color* overlay_ = nullptr;
};

}  // namespace velquor
