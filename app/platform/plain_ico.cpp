#include "app/platform/plain_ico.h"

#include <cstdint>

namespace velquor::app {
namespace {

constexpr qsizetype kDirectorySize = 6;
constexpr qsizetype kEntrySize = 16;
constexpr qsizetype kBitmapHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0;

std::uint32_t le16(const QByteArray& bytes, qsizetype at) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    return b[0] | (std::uint32_t{b[1]} << 8);
}

std::uint32_t le32(const QByteArray& bytes, qsizetype at) {
    return le16(bytes, at) | (le16(bytes, at + 2) << 16);
}

// The entry's bitmap, or a null image where it is not a plain 32-bit one of the entry's size.
QImage read_bitmap(const QByteArray& bytes, qsizetype entry) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    // A size of 0 in the directory stands for 256.
    const int width = data[entry] == 0 ? 256 : data[entry];
    const int height = data[entry + 1] == 0 ? 256 : data[entry + 1];
    // The bytes the directory gives the image, all inside the file.
    const qsizetype length = le32(bytes, entry + 8);
    const qsizetype at = le32(bytes, entry + 12);
    if (at > bytes.size() || length > bytes.size() - at || length < kBitmapHeaderSize) return {};
    // The bitmap's height counts the rows of the mask after it too.
    if (le32(bytes, at) != kBitmapHeaderSize || le32(bytes, at + 4) != std::uint32_t(width) ||
        le32(bytes, at + 8) != std::uint32_t(2 * height) || le16(bytes, at + 12) != 1 ||
        le16(bytes, at + 14) != 32 || le32(bytes, at + 16) != kUncompressed)
        return {};
    const qsizetype pixels = at + kBitmapHeaderSize;
    const qsizetype row = qsizetype{width} * 4;
    // The mask's rows, one bit a pixel, each padded to 4 bytes: unread, but a part of the image.
    const qsizetype mask_row = (qsizetype{width} + 31) / 32 * 4;
    if (length - kBitmapHeaderSize < (row + mask_row) * height) return {};
    QImage image(width, height, QImage::Format_ARGB32);
    bool any_alpha = false;
    for (int y = 0; y < height; ++y) {
        // Rows from the bottom up, each pixel blue, green, red, alpha.
        const unsigned char* source = data + pixels + (height - 1 - y) * row;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, source += 4) {
            line[x] = qRgba(source[2], source[1], source[0], source[3]);
            any_alpha = any_alpha || source[3] != 0;
        }
    }
    // Without any alpha the mask says what shows: Qt's reader knows how. Its images come
    // premultiplied.
    return any_alpha ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied) : QImage();
}

}  // namespace

std::optional<std::vector<QImage>> read_plain_ico(const QByteArray& bytes) {
    if (bytes.size() < kDirectorySize || le16(bytes, 0) != 0 || le16(bytes, 2) != 1)
        return std::nullopt;
    const qsizetype count = le16(bytes, 4);
    if (count == 0 || bytes.size() < kDirectorySize + count * kEntrySize) return std::nullopt;
    std::vector<QImage> images;
    for (qsizetype i = 0; i < count; ++i) {
        QImage image = read_bitmap(bytes, kDirectorySize + i * kEntrySize);
        if (image.isNull()) return std::nullopt;
        images.push_back(std::move(image));
    }
    return images;
}

}  // namespace velquor::app
