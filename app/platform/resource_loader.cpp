#include "app/platform/resource_loader.h"

#include <string>

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include "core/error.h"

namespace velquor::app {
namespace {

[[noreturn]] void fail(const char* what, const QString& path, const QString& reason) {
    throw Error(std::string("cannot load ") + what + " " +
                QDir::toNativeSeparators(path).toStdString() + ": " + reason.toStdString());
}

// Holds `reader` to the format its file's suffix names: the program's own files need no
// guessing, and a reader free to guess asks every image plugin there is, each loaded for it.
void read_as_named(QImageReader& reader) {
    reader.setFormat(QFileInfo(reader.fileName()).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
}

}  // namespace

QIcon load_icon(const QString& path) {
    QImageReader reader(path);
    read_as_named(reader);
    QIcon icon;
    for (int i = 0, count = qMax(1, reader.imageCount()); i < count; ++i) {
        if (i > 0 && !reader.jumpToNextImage()) break;
        QImage image = reader.read();
        if (image.isNull()) fail("the icon", path, reader.errorString());
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}

QPixmap load_pixmap(const QString& path) { return QPixmap::fromImage(load_image(path)); }

QImage load_image(const QString& path) {
    QImageReader reader(path);
    read_as_named(reader);
    QImage image = reader.read();
    if (image.isNull()) fail("the image", path, reader.errorString());
    return image;
}

}  // namespace velquor::app
