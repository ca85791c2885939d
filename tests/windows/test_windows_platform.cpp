// What the program counts on from Windows itself, run there or under Wine on a real screen: the
// font the layout is made for, and the eyedropper's capture of the primary screen in device
// pixels at any scale (run it with QT_SCALE_FACTOR=1.5 for a 150 % display).
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include "app/platform/app_constants.h"
#include "eyedropper/pick_geometry.h"
#include "eyedropper/screen_grabber.h"

namespace {

TEST(WindowsFont, TheLayoutsFamilyIsInstalled) {
    const QString family = QString::fromUtf8(velquor::app::font_family);
    EXPECT_TRUE(QFontDatabase::hasFamily(family)) << "no font family " << family.toStdString();
    // The family is what matters: the size comes back a quarter point off (10 pt is 13 1/3
    // pixels at 96 dpi and GDI fonts are whole pixels), so exactMatch() is false on Windows too.
    EXPECT_EQ(QFontInfo(QFont(family, 10)).family().toStdString(), family.toStdString());
}

TEST(PrimaryScreenCapture, HoldsEveryDevicePixelOfThePrimaryScreen) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QImage capture = velquor::grab_primary_screen();
    ASSERT_FALSE(capture.isNull());
    const qreal ratio = screen->devicePixelRatio();
    EXPECT_EQ(capture.size(), velquor::device_size(screen->geometry().size(), ratio))
        << "ratio " << ratio;
    // The overlay covers the screen in logical pixels; its last logical pixel must still reach
    // the capture's last device pixel.
    const QSize logical = screen->geometry().size();
    const QPointF last((capture.width() - 1) / ratio, (capture.height() - 1) / ratio);
    EXPECT_EQ(velquor::capture_pixel_at(last, ratio, logical, capture.size()),
              QPoint(capture.width() - 1, capture.height() - 1));
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
