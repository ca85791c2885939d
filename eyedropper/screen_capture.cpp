#include "eyedropper/screen_capture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include "core/error.h"
#include "eyedropper/capture_png.h"

namespace velquor {

namespace {

std::string text(const QString& s) { return s.toStdString(); }

FaultDetails about_file(const QString& path) {
    FaultDetails details;
    details.path = text(path);
    return details;
}

}  // namespace

QPixmap grab_primary_screen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->grabWindow(0) : QPixmap();
}

void require_capture(const QPixmap& capture) {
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

CaptureFile::CaptureFile() : dir_(temporary_base() + "/velquor-eyedropper-XXXXXX") {
    if (!dir_.isValid())
        throw Error(Fault::capture_not_written,
                    "cannot create a private folder for the screen capture in " +
                        text(QDir::tempPath()) + ": " + text(dir_.errorString()));
    path_ = dir_.filePath("capture.png");
}

void CaptureFile::write(const QPixmap& capture) const {
    write_capture_png(capture.toImage(), path_);
}

void CaptureFile::remove() const {
    if (QFile::exists(path_) && !QFile::remove(path_))
        throw Error(Fault::capture_not_deleted, "cannot delete the screen capture " + text(path_),
                    about_file(path_));
}

}  // namespace velquor
