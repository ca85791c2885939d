// Capture of the primary screen and the private PNG file that holds it during one run.
#pragma once

#include <memory>

#include <QImage>
#include <QString>
#include <QTemporaryDir>

namespace velquor {

class ShmScreenCapture;

// The primary screen's capture in two steps around a run's pause: `prepare` makes the memory
// ready while the main window leaves the screen (it reads nothing from the screen), `grab`
// captures after the pause.
class PrimaryScreenGrab {
  public:
    PrimaryScreenGrab();
    ~PrimaryScreenGrab();
    PrimaryScreenGrab(const PrimaryScreenGrab&) = delete;
    PrimaryScreenGrab& operator=(const PrimaryScreenGrab&) = delete;

    void prepare();

    // The whole primary screen at its present size, in device pixels, as Format_RGB32; a null
    // image where the platform gives no capture (a Wayland session without X11) or there is no
    // screen. On X11 the server shares the pixels through memory, elsewhere (and where it
    // cannot) Qt reads them.
    QImage grab();

  private:
#ifdef VELQUOR_X11_SHM
    std::unique_ptr<ShmScreenCapture> shared_memory_;
    bool opened_ = false;
#endif
};

// One capture of the primary screen, without a pause to prepare it.
QImage grab_primary_screen();

// Throws Error, naming the platform, where `capture` is null.
void require_capture(const QImage& capture);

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

    // Deletes the file now; the folder goes with the object.
    void remove() const;

  private:
    QTemporaryDir dir_;
    QString path_;
};

}  // namespace velquor
