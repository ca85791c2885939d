#include "app/photo/photo_reader.h"

#include <span>

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "app/photo/jpeg_end.h"
#include "app/photo/windows_decoders.h"
#include "core/error.h"

namespace velquor::app {

namespace {

// What Qt may allocate for one decoded image: 100 megapixels at 32 bits, with room to spare.
// Qt's own default (128 MB) refuses a 50-megapixel photo.
constexpr int kAllocationLimitMb = 420;

FaultDetails details_for(const QString& name) {
    FaultDetails details;
    details.path = name.toStdString();
    return details;
}

[[noreturn]] void refuse(Fault fault, const QString& name, const std::string& why,
                         FaultDetails details) {
    throw Error(fault, "cannot open the photo " + name.toStdString() + ": " + why,
                std::move(details));
}

void refuse_size(const QString& name, QSize size, std::uint64_t bytes_per_pixel) {
    const auto pixels =
        static_cast<std::uint64_t>(size.width()) * static_cast<std::uint64_t>(size.height());
    // 16-bit images take twice the memory, held to the same bytes.
    const std::uint64_t limit = kMaxPhotoPixels * 4 / std::max<std::uint64_t>(bytes_per_pixel, 4);
    if (pixels <= limit) return;
    FaultDetails details = details_for(name);
    details.value = std::to_string(size.width()) + " × " + std::to_string(size.height());
    details.count = pixels;
    details.limit = limit;
    const std::string why = "it has " + details.value + " pixels, beyond " + std::to_string(limit);
    refuse(Fault::photo_too_large, name, why, std::move(details));
}

std::uint64_t bytes_per_pixel(QImage::Format format) {
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    return depth > 32 ? 8 : 4;
}

// In sRGB, 32-bit: the profile applied while the image has its full depth.
QImage in_srgb(QImage image) {
    const QColorSpace space = image.colorSpace();
    if (space.isValid() && space != QColorSpace(QColorSpace::SRgb)) {
        if (image.depth() > 32)
            image.convertTo(QImage::Format_RGBA64);
        else if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
            image.convertTo(QImage::Format_ARGB32);
        image.convertToColorSpace(QColorSpace(QColorSpace::SRgb));
    }
    image.convertTo(QImage::Format_RGB32);
    image.setColorSpace(QColorSpace(QColorSpace::SRgb));
    return image;
}

bool starts_as_jpeg(std::span<const unsigned char> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

void refuse_cut_jpeg(const QString& name, std::span<const unsigned char> bytes) {
    if (!jpeg_reaches_its_end(bytes))
        refuse(Fault::photo_damaged, name, "the JPEG data ends before the image does",
               details_for(name));
}

// What no reader of Qt's takes: Windows' own decoders where the program runs there (the JPEG,
// GIF and TIFF this build's Qt for Windows lacks), else refused as no image.
QImage decode_elsewhere(const QString& name, std::span<const unsigned char> bytes) {
    const QByteArray raw = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<qsizetype>(bytes.size()));
    WindowsDecoded decoded = decode_with_windows(raw, [&](QSize size) {
        refuse_size(name, size, 4);
        if (starts_as_jpeg(bytes)) refuse_cut_jpeg(name, bytes);
    });
    if (decoded.decoder) {
        if (decoded.image.isNull()) {
            FaultDetails details = details_for(name);
            details.value = decoded.failure;
            refuse(Fault::photo_damaged, name, decoded.failure, std::move(details));
        }
        return in_srgb(std::move(decoded.image));
    }
    FaultDetails details = details_for(name);
    details.piece = photo_suffixes().join(QStringLiteral("、")).toStdString();
    refuse(Fault::photo_not_an_image, name, "no image reader takes it", std::move(details));
}

QImage decode(QIODevice& device, const QString& name, std::span<const unsigned char> bytes) {
    QImageReader::setAllocationLimit(kAllocationLimitMb);
    QImageReader reader(&device);
    reader.setAutoTransform(true);  // the EXIF orientation
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) return decode_elsewhere(name, bytes);
    const QByteArray format = reader.format();
    if (const QSize size = reader.size(); size.isValid())
        refuse_size(name, size, bytes_per_pixel(reader.imageFormat()));
    if (format == "jpeg" || format == "jpg") refuse_cut_jpeg(name, bytes);
    QImage image = reader.read();
    if (image.isNull()) {
        FaultDetails details = details_for(name);
        const std::string why = reader.errorString().toStdString();
        details.value = why;
        refuse(Fault::photo_damaged, name, why, std::move(details));
    }
    refuse_size(name, image.size(), bytes_per_pixel(image.format()));
    return in_srgb(std::move(image));
}

}  // namespace

QImage read_photo(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    // Read-only, as cards are: the photo is never written.
    if (!file.open(QIODevice::ReadOnly)) {
        FaultDetails details = details_for(name);
        refuse(Fault::photo_unreadable, name, file.errorString().toStdString(), std::move(details));
    }
    // Mapped rather than read, so that the JPEG's end is found without a copy of the file.
    const qint64 size = file.size();
    const uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    if (mapped == nullptr) {
        // A pipe, an empty file or a system without mappings: the bytes themselves.
        return read_photo_bytes(file.readAll(), name);
    }
    return decode(file, name, {mapped, static_cast<std::size_t>(size)});
}

QImage read_photo_bytes(const QByteArray& bytes, const QString& name) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decode(buffer, name,
                  {reinterpret_cast<const unsigned char*>(bytes.constData()),
                   static_cast<std::size_t>(bytes.size())});
}

QImage photo_from_image(QImage image) {
    refuse_size(QStringLiteral("剪贴板中的图片"), image.size(), bytes_per_pixel(image.format()));
    return in_srgb(std::move(image));
}

const QStringList& photo_suffixes() {
    static const QStringList suffixes = [] {
        QStringList found;
        for (const QByteArray& format : QImageReader::supportedImageFormats()) {
            const QString suffix = QString::fromLatin1(format).toLower();
            // Icons, cursors and X bitmaps are no photos.
            if (suffix == u"ico" || suffix == u"cur" || suffix == u"xbm" || suffix == u"xpm" ||
                suffix == u"icns" || suffix == u"svg" || suffix == u"svgz")
                continue;
            found.append(suffix);
        }
        for (const QString& suffix : windows_decoder_suffixes())
            if (!found.contains(suffix)) found.append(suffix);
        return found;
    }();
    return suffixes;
}

bool reads_as_photo(const QString& path) {
    if (!has_photo_suffix(path)) return false;
    if (QImageReader(path).canRead()) return true;
    QFile file(path);
    // A decoder knows its type from the first bytes.
    return file.open(QIODevice::ReadOnly) && windows_decodes(file.read(64 * 1024));
}

bool has_photo_suffix(const QString& path) {
    return photo_suffixes().contains(QFileInfo(path).suffix().toLower());
}

QString photo_dialog_filter() {
    QStringList patterns;
    for (const QString& suffix : photo_suffixes()) patterns.append(QStringLiteral("*.") + suffix);
    return QStringLiteral("图片 (") + patterns.join(u' ') + QStringLiteral(")");
}

}  // namespace velquor::app
