// The program's own reading of an icon over any bytes: it takes a file only where every image is
// a plain 32-bit bitmap inside the bytes there are, and then gives exactly what Qt's ICO reader
// gives for it, image for image; anything else it leaves to that reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QLoggingCategory>

#include "app/platform/plain_ico.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Qt's ICO reader is a plugin, found through the application.
    static QCoreApplication app(*argc, *argv);
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto images = velquor::app::read_plain_ico(bytes);
    if (!images) return 0;
    if (images->empty()) std::abort();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    reader.setAutoDetectImageFormat(false);
    if (reader.imageCount() != static_cast<int>(images->size())) std::abort();
    for (std::size_t i = 0; i < images->size(); ++i) {
        const QImage& image = (*images)[i];
        if (image.isNull() || image.width() > 256 || image.height() > 256) std::abort();
        if (i > 0 && !reader.jumpToNextImage()) std::abort();
        const QImage by_qt = reader.read();
        if (by_qt.format() != image.format() || by_qt != image) std::abort();
    }
    return 0;
}
