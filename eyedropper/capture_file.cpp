/*
 * Sets up a private temporary folder, fixes the capture's path inside it and deletes the capture
 * on request. The constructor only names the file and does not create it. Failures are thrown as
 * Error, with separate faults for writing and deleting.
 */
#include "eyedropper/capture_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/error.h"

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

// QTemporaryDir replaces the XXXXXX with random characters, so two runs get different folders.
CaptureFile::CaptureFile() : dir_(temporary_base() + "/velquor-eyedropper-XXXXXX") {
    if (!dir_.isValid())
        throw Error(Fault::capture_not_written,
                    "cannot create a private folder for the screen capture in " +
                        text(QDir::tempPath()) + ": " + text(dir_.errorString()));
    path_ = dir_.filePath("capture.png");
}

void CaptureFile::remove() const {
    // A file that was never written or is already gone counts as deleted, so a second call does
    // nothing.
    if (QFile::exists(path_) && !QFile::remove(path_))
        throw Error(Fault::capture_not_deleted, "cannot delete the screen capture " + text(path_),
                    about_file(path_));
}

}  // namespace velquor
