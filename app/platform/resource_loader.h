// Images from the resource folder, checked on load: Qt loads lazily and shows nothing for a
// missing file, so each loader reads the file at once and throws Error when it cannot.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace velquor::app {

// Every image of the file (an .ico holds several sizes) as one icon.
QIcon load_icon(const QString& path);
QPixmap load_pixmap(const QString& path);
QImage load_image(const QString& path);

}  // namespace velquor::app
