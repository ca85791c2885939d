/*
 * Finds the resource base by testing two places for the resource folder, and joins paths as plain
 * text.
 */
#include "app/platform/resource_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "app/platform/app_constants.h"

namespace velquor::app {

QString resource_base_for(const QString& executable_dir) {
    const QString beside = QDir::cleanPath(executable_dir);
    // isDir is false for a plain file of that name, so such a file does not count.
    if (QFileInfo(resource_path(beside, QString::fromUtf8(resource_folder))).isDir()) return beside;
    // cleanPath folds the "..": "/opt/app/bin" with "../share/velquor" gives
    // "/opt/app/share/velquor".
    const QString installed =
        QDir::cleanPath(resource_path(beside, QString::fromUtf8(installed_resource_base)));
    if (QFileInfo(resource_path(installed, QString::fromUtf8(resource_folder))).isDir())
        return installed;
    return beside;
}

QString default_resource_base() {
    return resource_base_for(QCoreApplication::applicationDirPath());
}

QString resource_path(const QString& base, const QString& relative_path) {
    return base + QLatin1Char('/') + relative_path;
}

}  // namespace velquor::app
