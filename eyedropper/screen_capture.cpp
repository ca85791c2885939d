/*
 * Captures the primary screen, through memory shared with the X server where that works and
 * through Qt otherwise, and manages the temporary path for the picture. A failed capture travels
 * as a null image until require_capture turns it into an Error, while trouble with the folder or
 * the deletion throws at once.
 */
#include "eyedropper/screen_capture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "core/error.h"
#include "eyedropper/pick_geometry.h"
#ifdef VELQUOR_X11_SHM
#include "eyedropper/x11/shm_screen_capture.h"
#endif

namespace velquor {

namespace {

std::string text(const QString& s) { return s.toStdString(); }

FaultDetails about_file(const QString& path) {
    FaultDetails details;
    details.path = text(path);
    return details;
}

}  // namespace

namespace {

// The screen's rectangle on the display, in device pixels: Qt scales a screen's size to
// logical pixels but keeps its corner where the display has it, so that screens never overlap.
QRect device_area(const QScreen& screen) {
    // At ratio 1.5 a screen of 1280 logical pixels at x = 1920 gives a width of 1920 and still
    // starts at 1920, not 2880.
    const QRect logical = screen.geometry();
    return QRect(logical.topLeft(), device_size(logical.size(), screen.devicePixelRatio()));
}

}  // namespace

// Defined here because destroying the unique_ptr needs the complete ShmScreenCapture, which the
// header only declares.
PrimaryScreenGrab::PrimaryScreenGrab() = default;
PrimaryScreenGrab::~PrimaryScreenGrab() = default;

void PrimaryScreenGrab::prepare() {
#ifdef VELQUOR_X11_SHM
    // opened_ is set even when open() gives null, so a display without shared memory is asked only
    // once.
    if (!opened_) shared_memory_ = ShmScreenCapture::open();
    opened_ = true;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (shared_memory_ && screen != nullptr) shared_memory_->prepare(device_area(*screen));
#endif
}

QImage PrimaryScreenGrab::grab() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return QImage();
#ifdef VELQUOR_X11_SHM
    if (!opened_) prepare();
    if (shared_memory_) {
        QImage shared = shared_memory_->capture(device_area(*screen));
        // A null image sends just this capture on to Qt; shared_memory_ stays for the next one.
        if (!shared.isNull()) return shared;
    }
#endif
    return screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// The grabber is gone when this returns; an image in shared memory stays valid because it holds
// its own reference to the segment.
QImage grab_primary_screen() { return PrimaryScreenGrab().grab(); }

void require_capture(const QImage& capture) {
    if (capture.isNull())
        throw Error(Fault::screen_not_captured,
                    "the screen cannot be captured on this platform (\"" +
                        text(QGuiApplication::platformName()) +
                        "\"); in a Wayland session the eyedropper needs an X11 session instead");
}

namespace {

// Qt gives an empty temporary path where TMPDIR names no folder; the capture must then not
// land in the file system's root.
QString temporary_base() {
    const QString base = QDir::tempPath();
    if (base.isEmpty() || !QFileInfo(base).isDir())
        throw Error(Fault::capture_not_written,
                    "there is no temporary folder for the screen capture (TMPDIR " +
                        qEnvironmentVariable("TMPDIR").toStdString() + ")");
    return base;
}

}  // namespace

// temporary_base() runs before dir_ is built, so a missing base throws before any folder is
// created.
CaptureFile::CaptureFile() : dir_(temporary_base() + "/velquor-eyedropper-XXXXXX") {
    if (!dir_.isValid())
        throw Error(Fault::capture_not_written,
                    "cannot create a private folder for the screen capture in " +
                        text(QDir::tempPath()) + ": " + text(dir_.errorString()));
    path_ = dir_.filePath("capture.png");
}

// A file that was never written or is already deleted counts as success, so a repeated call does
// nothing.
void CaptureFile::remove() const {
    if (QFile::exists(path_) && !QFile::remove(path_))
        throw Error(Fault::capture_not_deleted, "cannot delete the screen capture " + text(path_),
                    about_file(path_));
}

}  // namespace velquor
