/*
 * Checks the capture file from both ends: what write_capture_png puts on disk, and what
 * read_capture_pixel takes from it without decoding the whole image. Qt's own PNG decoder is the
 * independent judge in both directions. The tests also fix the failure rules: the writer throws
 * Error, while the pixel reader returns an empty optional.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include "core/error.h"
#include "eyedropper/capture_pixel.h"
#include "eyedropper/capture_png.h"

namespace velquor {
namespace {

// Every pixel different, so that a row or column out of place shows.
QImage numbered(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x & 255, y & 255, (x * 31 + y * 17) & 255));
    return image;
}

TEST(CapturePng, ReadsBackPixelForPixelAsEightBitRgb) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // 1 x 1; odd widths whose rows are not a multiple of four bytes; rows longer than a
    // stored deflate block (65,535 bytes); a file longer than one IDAT chunk.
    const QSize sizes[] = {{1, 1}, {3, 2}, {257, 3}, {30000, 2}, {800, 600}};
    // At three bytes a pixel, a row 3 wide has 9 bytes, which QImage would pad to 12 in a 24-bit
    // format. A row 30000 wide has 90,000, more than one stored block holds.
    for (const QSize size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        const QString path = dir.filePath("capture.png");
        const QImage image = numbered(size.width(), size.height());
        write_capture_png(image, path);

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // 29 bytes reach the end of the IHDR data: 8 of signature, 4 of chunk length, 4 of chunk
        // type and 13 of data. The data thus starts at offset 16 with the width, and the height
        // follows at 20, both big-endian.
        const QByteArray head = file.read(29);
        ASSERT_EQ(head.size(), 29);
        EXPECT_EQ(head.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
        EXPECT_EQ(head.mid(12, 4), "IHDR");
        EXPECT_EQ(qFromBigEndian<quint32>(head.constData() + 16), quint32(size.width()));
        EXPECT_EQ(qFromBigEndian<quint32>(head.constData() + 20), quint32(size.height()));
        EXPECT_EQ(int(head[24]), 8);  // bits per sample
        EXPECT_EQ(int(head[25]), 2);  // colour type: RGB

        const QImage back(path);
        ASSERT_FALSE(back.isNull());
        // Images of different formats can compare unequal even with the same colours, so the
        // decoded one is first brought to the source's format.
        EXPECT_TRUE(back.convertToFormat(QImage::Format_RGB32) == image);
    }
}

TEST(CapturePixel, ReadsOnePixelAsTheWholeImageHasIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("capture.png");
    // Rows shorter and longer than a stored block, so that pixels and filter bytes straddle
    // block and IDAT chunk boundaries somewhere.
    const QSize sizes[] = {{1, 1}, {257, 3}, {30000, 2}, {800, 600}, {4099, 101}};
    for (const QSize size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        // Each size overwrites the file of the one before, and the last is smaller than its
        // predecessor, so leftover bytes or a remembered layout would matter here.
        write_capture_png(numbered(size.width(), size.height()), path);
        const QImage whole(path);
        ASSERT_EQ(whole.size(), size);
        // Samples a grid: at 800 x 600 the steps are 9 columns and 86 rows. The steps are at least
        // 1, so a 1 x 1 image ends the loops too.
        for (int y = 0; y < size.height(); y += 1 + size.height() / 7) {
            for (int x = 0; x < size.width(); x += 1 + size.width() / 97) {
                const auto pixel = read_capture_pixel(path, x, y);
                ASSERT_TRUE(pixel.has_value()) << x << "," << y;
                // QImage::pixel gives an opaque value for an RGB image, so the reader must set
                // alpha to 255 as well.
                EXPECT_EQ(*pixel, whole.pixel(x, y)) << x << "," << y;
            }
        }
        // The grid can stop short of the last pixel: at 800 x 600 it ends at 792, 516.
        const auto last = read_capture_pixel(path, size.width() - 1, size.height() - 1);
        ASSERT_TRUE(last.has_value());
        EXPECT_EQ(*last, whole.pixel(size.width() - 1, size.height() - 1));
        // One past the right edge would run on into the next row's bytes, so x needs a check of
        // its own, not just the file's length.
        EXPECT_FALSE(read_capture_pixel(path, size.width(), 0).has_value());
        EXPECT_FALSE(read_capture_pixel(path, 0, size.height()).has_value());
        EXPECT_FALSE(read_capture_pixel(path, -1, 0).has_value());
    }
}

TEST(CapturePixel, LeavesOtherPngsToTheDecoder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("other.png");
    ASSERT_TRUE(numbered(40, 30).save(path, "PNG"));  // Qt's writer: compressed, filtered
    // The point lies inside the 40 x 30 image, so it is the file's form that is refused, not the
    // position. A missing file gives the same empty result.
    EXPECT_FALSE(read_capture_pixel(path, 5, 5).has_value());
    EXPECT_FALSE(read_capture_pixel(dir.filePath("missing.png"), 0, 0).has_value());
}

TEST(CapturePng, DropsAlpha) {
    QTemporaryDir dir;
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(10, 20, 30, 0));  // unpremultiplied: the colour survives
    image.setPixel(1, 0, qRgba(171, 205, 239, 128));
    write_capture_png(image, dir.filePath("a.png"));
    const QImage back(dir.filePath("a.png"));
    ASSERT_FALSE(back.isNull());
    EXPECT_FALSE(back.hasAlphaChannel());
    // Blending or premultiplying would have turned this fully transparent pixel black; the stored
    // components must come through as they are.
    EXPECT_EQ(back.pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(back.pixel(1, 0), qRgb(171, 205, 239));
}

TEST(CapturePng, FailsWithErrorWhereTheFileCannotBeWritten) {
    QTemporaryDir dir;
    // The parent folder does not exist, and the writer must not create it. A null image, next, is
    // an error too.
    EXPECT_THROW(write_capture_png(numbered(4, 4), dir.filePath("missing/capture.png")), Error);
    EXPECT_THROW(write_capture_png(QImage(), dir.filePath("empty.png")), Error);
}

}  // namespace
}  // namespace velquor
