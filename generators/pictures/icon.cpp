/*
 * Draws a fan of six coloured strips at a given pixel size and packs a list of images into the
 * bytes of an .ico file. The drawing uses a square of 48 units scaled to the wanted size, so one
 * set of coordinates serves small and large icons. The packing encodes the images first, because
 * the directory at the front needs the length and offset of each entry before any image bytes
 * follow.
 */
#include "generators/pictures/icon.h"

#include <cstdint>

#include <QBuffer>
#include <QColor>
#include <QPainter>
#include <QPen>

namespace velquor::pictures {

QImage icon_image(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the ground must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 48.0, size / 48.0);

    const QColor strips[] = {QColor(0xE6, 0x3B, 0x2E), QColor(0xF2, 0x9C, 0x1F),
                             QColor(0xF5, 0xD3, 0x2C), QColor(0x3F, 0xA3, 0x4D),
                             QColor(0x2B, 0x7B, 0xC9), QColor(0x7A, 0x4C, 0xB5)};
    // Six strips fanned out clockwise from upright, the last one on top.
    const QPointF pivot(10, 40);
    for (int i = 0; i < 6; ++i) {
        // Strip 0 leans 70 degrees to the right and strip 5 stands at 0. Saving and restoring the
        // transform keeps one strip's turn from adding to the next.
        painter.save();
        painter.translate(pivot);
        painter.rotate(70 - i * 14);
        const QRectF strip(-4.5, -37, 9, 38);
        painter.setPen(QPen(QColor(40, 40, 40), size <= 16 ? 0.9 : 0.7));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(strip, 1.5, 1.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(strips[i]);
        painter.drawRect(QRectF(-3.3, -35.8, 6.6, 25));
        painter.restore();
    }
    // The rivet that holds the fan together.
    painter.setPen(QPen(QColor(40, 40, 40), 0.8));
    painter.setBrush(QColor(0xC0, 0xC0, 0xC0));
    painter.drawEllipse(pivot, 2.6, 2.6);
    return image;
}

namespace {

// .ico fields are little-endian.
void put16(QByteArray& out, std::uint16_t v) {
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}
void put32(QByteArray& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.append(char((v >> (8 * i)) & 0xFF));
}

// A 32-bit DIB as an .ico entry holds it: bottom-up BGRA rows, then the 1-bit mask.
QByteArray dib_entry(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    // Mask rows are padded to 32 bits: a width of 48 gives (79 / 32) * 4 = 8 bytes.
    const int mask_stride = ((w + 31) / 32) * 4;
    QByteArray out;
    put32(out, 40);
    put32(out, std::uint32_t(w));
    put32(out, std::uint32_t(2 * h));  // colour rows and mask rows
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);
    // For 16 × 16 pixels this is 1024 colour bytes plus 64 mask bytes, 1088 in all.
    put32(out, std::uint32_t(w * h * 4 + mask_stride * h));
    for (int i = 0; i < 4; ++i) put32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.append(char(qBlue(row[x])));
            out.append(char(qGreen(row[x])));
            out.append(char(qRed(row[x])));
            out.append(char(qAlpha(row[x])));
        }
    }
    // A set mask bit means transparent, and the leftmost pixel takes the highest bit: x = 10 sets
    // 0x20 in byte 1.
    for (int y = h - 1; y >= 0; --y) {
        QByteArray mask_row(mask_stride, '\0');
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (qAlpha(row[x]) == 0) mask_row[x / 8] = char(mask_row[x / 8] | (0x80 >> (x % 8)));
        out.append(mask_row);
    }
    return out;
}

QByteArray png_bytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

// The width is written for both sides, so the images must be square.
QByteArray ico_file(const std::vector<QImage>& images) {
    std::vector<QByteArray> entries;
    for (const QImage& image : images)
        entries.push_back(image.width() >= 256 ? png_bytes(image) : dib_entry(image));
    QByteArray out;
    put16(out, 0);
    put16(out, 1);
    put16(out, std::uint16_t(images.size()));
    // Image data starts after the 6-byte header and 16 bytes per directory entry, at 70 for four
    // images.
    std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = images[i].width();
        // One byte cannot hold 256, which the format writes as 0.
        out.append(char(size >= 256 ? 0 : size));
        out.append(char(size >= 256 ? 0 : size));
        out.append('\0');
        out.append('\0');
        put16(out, 1);
        put16(out, 32);
        put32(out, std::uint32_t(entries[i].size()));
        put32(out, offset);
        offset += std::uint32_t(entries[i].size());
    }
    // The data must follow in directory order, since the offsets were summed that way.
    for (const QByteArray& entry : entries) out.append(entry);
    return out;
}

}  // namespace velquor::pictures
