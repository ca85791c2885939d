// One way of capturing the primary screen for an eyedropper run, behind one small interface:
// made ready during the run's pause, then asked for the capture, which it reports by `finished`
// (the whole primary screen in device pixels, Format_RGB32), `failed` (why, for the message) or,
// where the platform can only pick one pixel itself, `picked_instead`, at once or later from the
// event loop. Which way serves is chosen in one place,
// make_screen_grabber(); the run never asks which it has.
#pragma once

#include <functional>
#include <memory>

#include <optional>

#include <QImage>
#include <QObject>
#include <QString>

#include "core/colour8.h"
#include "core/error.h"

namespace velquor {

class ScreenGrabber : public QObject {
    Q_OBJECT
  public:
    ~ScreenGrabber() override = default;

    // Whether the run's pause must keep the event loop running: a capture whose answer comes
    // over it (a desktop portal, over D-Bus) needs it; the others are better served by a pause
    // that handles nothing.
    virtual bool needs_event_loop() const { return false; }
    // During the pause, before the screen is read: memory and connections made ready. It reads
    // nothing from the screen.
    virtual void prepare() {}
    // Captures the primary screen as it is now: emits `finished` or `failed` once, before it
    // returns or later.
    virtual void grab() = 0;

  signals:
    void finished(const QImage& capture);
    // `fault` says which message the user reads.
    void failed(const QString& reason, velquor::Fault fault = Fault::screen_not_captured);
    // No capture, but the colour of the one pixel the platform's own picker took.
    void picked_instead(velquor::Colour8 colour);
};

// The way this platform captures: the desktop portal on Wayland, the X server's shared memory on
// X11 where it has that, Qt's own reading elsewhere.
std::unique_ptr<ScreenGrabber> make_screen_grabber();

// A capture made by `grab` (a test's own screen, say): a null image fails as a platform without
// a capture would.
using ScreenGrab = std::function<QImage()>;
std::unique_ptr<ScreenGrabber> make_given_grabber(ScreenGrab grab);

// Asks `grabber` for a capture and waits for it, the event loop running only where the grabber
// answers through it. A null image, with `failure` and its `fault` set, where the capture failed;
// or a null image and the colour the platform picked in its place.
struct GrabResult {
    QImage capture;
    QString failure;
    Fault fault = Fault::screen_not_captured;
    std::optional<Colour8> picked;
};
GrabResult grab_and_wait(ScreenGrabber& grabber);

// One capture of the primary screen, without a pause to prepare it; null where it fails.
QImage grab_primary_screen();

}  // namespace velquor
