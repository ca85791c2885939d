/*
 * Reads the primary screen through Qt in one blocking call, so grab() emits its outcome before it
 * returns.
 */
#include "eyedropper/qt_screen_grabber.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace velquor {

QImage qt_primary_screen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return QImage();
    // Window 0 means the whole screen; a null pixmap stays null through both conversions, and
    // grab() takes that as the failure.
    return screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

QString no_capture_reason() {
    return QStringLiteral("the screen cannot be captured on this platform (\"") +
           QGuiApplication::platformName() +
           QStringLiteral("\"); in a Wayland session the eyedropper needs an X11 session instead");
}

void QtScreenGrabber::grab() {
    const QImage capture = qt_primary_screen();
    if (capture.isNull())
        emit failed(no_capture_reason());
    else
        emit finished(capture);
}

}  // namespace velquor
