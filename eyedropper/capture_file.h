// The private PNG file that holds the screen's capture during one run.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace velquor {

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
