#include "app/platform/resource_loader.h"

#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "app/platform/plain_ico.h"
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

// The icon's images where they are all plain bitmaps with alpha, as the program's own are.
std::optional<std::vector<QImage>> plain_icon_images(const QString& path) {
    if (QFileInfo(path).suffix().compare(u"ico", Qt::CaseInsensitive) != 0) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return read_plain_ico(file.readAll());
}

}  // namespace

QIcon load_icon(const QString& path) {
    if (auto images = plain_icon_images(path)) {
        QIcon icon;
        for (QImage& image : *images) icon.addPixmap(QPixmap::fromImage(std::move(image)));
        return icon;
    }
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
