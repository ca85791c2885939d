#include "eyedropper/shm_screen_grabber.h"

#include <QGuiApplication>
#include <QScreen>

#include "eyedropper/pick_geometry.h"
#include "eyedropper/qt_screen_grabber.h"

namespace velquor {
namespace {

// The screen's rectangle on the display, in device pixels: Qt scales a screen's size to
// logical pixels but keeps its corner where the display has it, so that screens never overlap.
QRect device_area(const QScreen& screen) {
    const QRect logical = screen.geometry();
    return QRect(logical.topLeft(), device_size(logical.size(), screen.devicePixelRatio()));
}

}  // namespace

void ShmScreenGrabber::prepare() {
    if (QScreen* screen = QGuiApplication::primaryScreen())
        shared_memory_->prepare(device_area(*screen));
}

void ShmScreenGrabber::grab() {
    QScreen* screen = QGuiApplication::primaryScreen();
    QImage capture = screen ? shared_memory_->capture(device_area(*screen)) : QImage();
    if (capture.isNull()) capture = qt_primary_screen();
    if (capture.isNull())
        emit failed(no_capture_reason());
    else
        emit finished(capture);
}

}  // namespace velquor
