/*
 * Chooses the grabber that fits the platform and turns its signals into a plain return value.
 * make_screen_grabber() tries the portal, then shared memory, then Qt, as far as each is built in;
 * make_given_grabber() wraps a function instead. grab_and_wait() connects to all three outcome
 * signals before it calls grab(), since an answer may come at once, and runs an event loop only
 * when none has.
 */
#include "eyedropper/screen_grabber.h"

#include <optional>

#include <QEventLoop>

#include "eyedropper/qt_screen_grabber.h"
#ifdef VELQUOR_X11_SHM
#include "eyedropper/shm_screen_grabber.h"
#endif
#ifdef VELQUOR_DESKTOP_PORTAL
#include <QGuiApplication>

#include "eyedropper/portal_screen_grabber.h"
#endif

namespace velquor {
namespace {

class GivenGrabber final : public ScreenGrabber {
  public:
    explicit GivenGrabber(ScreenGrab grab) : grab_(std::move(grab)) {}
    void grab() override {
        const QImage capture = grab_();
        if (capture.isNull())
            emit failed(no_capture_reason());
        else
            emit finished(capture);
    }

  private:
    ScreenGrab grab_;
};

}  // namespace

std::unique_ptr<ScreenGrabber> make_screen_grabber() {
#ifdef VELQUOR_DESKTOP_PORTAL
    // A Wayland compositor lets no program read the screen but through the portal; under
    // XWayland (the platform "xcb") the X server's capture serves.
    if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland")))
        return std::make_unique<PortalScreenGrabber>();
#endif
#ifdef VELQUOR_X11_SHM
    if (std::unique_ptr<ShmScreenCapture> shared_memory = ShmScreenCapture::open())
        return std::make_unique<ShmScreenGrabber>(std::move(shared_memory));
#endif
    return std::make_unique<QtScreenGrabber>();
}

std::unique_ptr<ScreenGrabber> make_given_grabber(ScreenGrab grab) {
    return std::make_unique<GivenGrabber>(std::move(grab));
}

GrabResult grab_and_wait(ScreenGrabber& grabber) {
    std::optional<GrabResult> result;
    QEventLoop wait;
    const QMetaObject::Connection done =
        QObject::connect(&grabber, &ScreenGrabber::finished, [&](const QImage& capture) {
            result = GrabResult{capture, QString(), Fault::screen_not_captured, std::nullopt};
            wait.quit();
        });
    const QMetaObject::Connection refused =
        QObject::connect(&grabber, &ScreenGrabber::failed, [&](const QString& reason, Fault fault) {
            result = GrabResult{QImage(), reason, fault, std::nullopt};
            wait.quit();
        });
    const QMetaObject::Connection picked =
        QObject::connect(&grabber, &ScreenGrabber::picked_instead, [&](Colour8 colour) {
            result = GrabResult{QImage(), QString(), Fault::screen_not_captured, colour};
            wait.quit();
        });
    grabber.grab();
    // A grabber that answered inside grab() has already set the result, and its quit() had no
    // effect because the loop was not running; entering the loop now would wait for an answer
    // already given.
    if (!result) wait.exec();
    // The lambdas refer to this call's locals and the grabber can outlive the call, so no later
    // signal may reach them.
    QObject::disconnect(done);
    QObject::disconnect(refused);
    QObject::disconnect(picked);
    return *result;
}

QImage grab_primary_screen() {
    const std::unique_ptr<ScreenGrabber> grabber = make_screen_grabber();
    grabber->prepare();
    // A failure's reason and a colour picked in place of a capture are dropped here; both leave a
    // null image.
    return grab_and_wait(*grabber).capture;
}

}  // namespace velquor
