// Photos as "图片取色" reads them: in sRGB whatever profile they carry, turned as their EXIF
// orientation says, 16-bit ones reduced, and the hostile ones refused with why or shown.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QTemporaryDir>

#include "app/photo/jpeg_end.h"
#include "app/photo/photo_reader.h"
#include "app/platform/failure_messages.h"
#include "core/error.h"

namespace velquor::app {
namespace {

QString fixture(const char* name) {
    return QString::fromUtf8(VELQUOR_SOURCE_DIR) + QStringLiteral("/tests/fixtures/photos/") +
           QString::fromUtf8(name);
}

QByteArray encoded(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format, quality));
    return bytes;
}

// Within `tolerance` of each component: a profile's conversion rounds on its own.
void expect_near(QRgb got, QColor want, int tolerance, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(qRed(got), want.red(), tolerance);
    EXPECT_NEAR(qGreen(got), want.green(), tolerance);
    EXPECT_NEAR(qBlue(got), want.blue(), tolerance);
}

Fault fault_of(const std::function<void()>& read) {
    try {
        read();
    } catch (const Error& error) {
        return error.fault();
    }
    return Fault::unspecified;
}

// sRGB's red and green stored as Display P3 gives them (a phone's photo): the reader shows
// them as the sRGB colours they are, not as the more muted colours their numbers would be in
// sRGB; at 8 and at 16 bits.
TEST(PhotoReader, ADisplayP3PhotoIsShownInSrgb) {
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGBX64}) {
        SCOPED_TRACE(format);
        QImage p3(2, 1, format);
        p3.setPixelColor(0, 0, QColor(234, 51, 35));   // sRGB red in Display P3
        p3.setPixelColor(1, 0, QColor(117, 251, 76));  // sRGB green in Display P3
        p3.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
        const QImage shown = read_photo_bytes(encoded(p3, "png"), QStringLiteral("p3.png"));
        ASSERT_EQ(shown.format(), QImage::Format_RGB32);
        // Unconverted they would stay 20 levels and more away.
        expect_near(shown.pixel(0, 0), QColor(255, 0, 0), 4, "red");
        expect_near(shown.pixel(1, 0), QColor(0, 255, 0), 4, "green");
    }
}

TEST(PhotoReader, ASixteenBitPhotoIsReducedToEightBits) {
    QImage deep(1, 1, QImage::Format_RGBX64);
    deep.setPixelColor(0, 0, QColor::fromRgba64(70 * 257, 130 * 257, 180 * 257 + 100));
    const QByteArray png = encoded(deep, "png");
    ASSERT_EQ(static_cast<unsigned char>(png[24]), 16);  // IHDR's bit depth
    const QImage shown = read_photo_bytes(png, QStringLiteral("deep.png"));
    EXPECT_EQ(shown.format(), QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(0, 0), qRgb(70, 130, 180));
}

// EXIF orientation 6: the camera was turned a quarter clockwise; the photo is shown upright.
TEST(PhotoReader, TheExifOrientationIsApplied) {
    QImage landscape(64, 32, QImage::Format_RGB32);
    landscape.fill(Qt::blue);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) landscape.setPixel(x, y, qRgb(255, 0, 0));
    QByteArray jpeg = encoded(landscape, "jpeg", 95);
    // APP1 "Exif", big-endian TIFF with one entry: Orientation (0x0112), SHORT, 6.
    const QByteArray exif = QByteArray(
        "Exif\0\0MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 32);
    QByteArray segment("\xff\xe1", 2);
    segment.append(static_cast<char>((exif.size() + 2) >> 8));
    segment.append(static_cast<char>((exif.size() + 2) & 0xff));
    jpeg.insert(2, segment + exif);
    const QImage shown = read_photo_bytes(jpeg, QStringLiteral("turned.jpg"));
    ASSERT_EQ(shown.size(), QSize(32, 64));
    // The left (red) half is now on top.
    expect_near(shown.pixel(16, 16), QColor(255, 0, 0), 8, "top");
    expect_near(shown.pixel(16, 48), QColor(0, 0, 255), 8, "bottom");
}

TEST(PhotoReader, AJpegCutShortIsRefusedAndTheBoxSaysWhy) {
    QImage photo(64, 64, QImage::Format_RGB32);
    photo.fill(QColor(120, 90, 60));
    const QByteArray whole = encoded(photo, "jpeg", 90);
    ASSERT_TRUE(jpeg_reaches_its_end({reinterpret_cast<const unsigned char*>(whole.constData()),
                                      static_cast<std::size_t>(whole.size())}));
    const QByteArray cut = whole.left(whole.size() * 3 / 4);
    try {
        read_photo_bytes(cut, QStringLiteral("布料.jpg"));
        FAIL() << "a truncated JPEG was shown";
    } catch (const Error& error) {
        EXPECT_EQ(error.fault(), Fault::photo_damaged);
        EXPECT_TRUE(failure_message(error).startsWith(
            QStringLiteral("无法打开图片“布料.jpg”：图片文件不完整或已损坏")))
            << failure_message(error).toStdString();
    }
}

// Each hostile photo of tests/fixtures/photos (make-fixtures.py) is refused with its reason or
// shown; tests/app/photo_limits.sh holds each to 1 GB and 5 s of CPU.
TEST(PhotoReader, HostilePhotosAreRefusedOrShown) {
    struct Case {
        const char* file;
        Fault fault;  // unspecified: shown
    };
    for (const Case& c :
         {Case{"claims-100000x100000.png", Fault::photo_too_large},
          Case{"claims-65000x65000.jpg", Fault::photo_too_large},
          Case{"inflates-without-end.png", Fault::unspecified},
          Case{"malformed-icc.png", Fault::unspecified}, Case{"huge-icc.png", Fault::unspecified},
          Case{"truncated.png", Fault::photo_damaged}, Case{"corrupt.jpg", Fault::photo_damaged},
          Case{"not-an-image.png", Fault::photo_not_an_image},
          Case{"10000-frames.gif", Fault::unspecified},
          Case{"1000-pages.tif", Fault::unspecified}}) {
        SCOPED_TRACE(c.file);
        QImage shown;
        EXPECT_EQ(fault_of([&] { shown = read_photo(fixture(c.file)); }), c.fault);
        if (c.fault == Fault::unspecified) {
            EXPECT_FALSE(shown.isNull());
            EXPECT_EQ(shown.format(), QImage::Format_RGB32);
        }
    }
}

TEST(PhotoReader, TheSizeRefusedIsSaid) {
    try {
        read_photo(fixture("claims-100000x100000.png"));
        FAIL() << "shown";
    } catch (const Error& error) {
        EXPECT_EQ(failure_message(error),
                  QStringLiteral("无法打开图片“claims-100000x100000.png”：图片有 100000 × 100000 "
                                 "像素（100 亿像素），超过了可以打开的 1 亿像素。\n"
                                 "请先用看图或修图软件把图片缩小，或截取其中的一部分。"));
    }
}

// A 50-megapixel photo, which Qt's own limit of 128 MB would refuse, opens.
TEST(PhotoReader, RealPhotosUpToAHundredMegapixelsOpen) {
    QImage large(8660, 5774, QImage::Format_RGB32);
    large.fill(QColor(30, 60, 90));
    const QImage shown = read_photo_bytes(encoded(large, "png"), QStringLiteral("large.png"));
    EXPECT_EQ(shown.size(), large.size());
}

TEST(PhotoReader, AMissingFileIsUnreadable) {
    EXPECT_EQ(fault_of([] { read_photo(QStringLiteral("/nonexistent/photo.png")); }),
              Fault::photo_unreadable);
}

}  // namespace
}  // namespace velquor::app
