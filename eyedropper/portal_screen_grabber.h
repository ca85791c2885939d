// The capture on Wayland, where only the compositor reads the screen: the desktop portal's
// Screenshot (org.freedesktop.portal.Screenshot over the session bus, not interactive), whose
// answer comes later on a request object as a file; the file is read, cut to the primary screen
// and removed. Where the portal can take no screenshot but can pick a colour, its PickColor
// serves instead: one pixel, no loupe.
#pragma once

#include <QString>
#include <QVariantMap>

#include "eyedropper/screen_grabber.h"

namespace velquor {

class PortalScreenGrabber final : public ScreenGrabber {
    Q_OBJECT
  public:
    // The portal's well-known name by default; a test's own portal by another.
    explicit PortalScreenGrabber(
        QString service = QStringLiteral("org.freedesktop.portal.Desktop"));

    bool needs_event_loop() const override { return true; }
    void grab() override;

  private slots:
    void screenshot_answered(uint response, const QVariantMap& results);
    void colour_answered(uint response, const QVariantMap& results);

  private:
    // Asks the portal for `method`; its answer reaches `answered` through the request object.
    void ask(const QString& method, const char* answered);
    void stop_listening();

    QString service_;
    QString request_;  // the request object listened to, or empty
    const char* answered_ = nullptr;
};

// The portal's picture `whole` cut to the primary screen's rectangle in device pixels (it can
// hold every screen), Format_RGB32; null for a null picture.
QImage primary_screen_of(const QImage& whole);

}  // namespace velquor
