// Capture of the primary screen and the private PNG file that holds it during one run.
#pragma once

#include <QPixmap>
#include <QString>
#include <QTemporaryDir>

namespace velquor {

// The whole primary screen at its present size, in device pixels; a null pixmap where the
// platform gives no capture (a Wayland session without X11) or there is no screen.
QPixmap grab_primary_screen();

// Throws Error, naming the platform, where `capture` is null.
void require_capture(const QPixmap& capture);

// A PNG file of the program's own, in a folder that only this user can enter, removed with
// the folder when the object goes. A file of the same name elsewhere (a "temp.png" in the
// current directory) is never touched.
class CaptureFile {
  public:
    // Creates the private folder; throws Error where the temporary location is missing or not
    // writable.
    CaptureFile();
    CaptureFile(const CaptureFile&) = delete;
    CaptureFile& operator=(const CaptureFile&) = delete;

    const QString& path() const { return path_; }

    // Writes `capture` as a PNG of 8 bits for each of R, G and B (see capture_png.h). Throws
    // Error where the file cannot be written.
    void write(const QPixmap& capture) const;

    // Deletes the file now; the folder goes with the object.
    void remove() const;

  private:
    QTemporaryDir dir_;
    QString path_;
};

}  // namespace velquor
