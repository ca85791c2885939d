#include "screen_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "eyedropper/absorb_color.h"
#include "eyedropper/eyedropper.h"

namespace velquor {

namespace {

constexpr int kPatchSize = 60;  // device pixels; large enough for any ratio's rounding

qreal screen_ratio() { return QGuiApplication::primaryScreen()->devicePixelRatio(); }

// Every device pixel gets its own colour: red and green count x and y, blue holds the high
// bits of both, so that a pick one pixel off shows.
QImage make_pattern(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb(x & 255, y & 255, ((x >> 8) | ((y >> 8) << 4)) ^ 0x5a);
    }
    for (const Patch& patch : kPatches) {
        const QPoint half(kPatchSize / 2, kPatchSize / 2);
        QPainter(&image).fillRect(QRect(patch.centre - half, patch.centre + half),
                                  QColor(patch.r, patch.g, patch.b));
    }
    // Black and white device pixels in turn, white where x + y is even.
    const QPoint half(kPatchSize / 2, kPatchSize / 2);
    for (int y = kCheckerboardCentre.y() - half.y(); y <= kCheckerboardCentre.y() + half.y(); ++y)
        for (int x = kCheckerboardCentre.x() - half.x(); x <= kCheckerboardCentre.x() + half.x();
             ++x)
            image.setPixel(x, y, (x + y) % 2 == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

}  // namespace

// Tests also use entries by index, so keep the order. Centres 100 apart leave a gap between
// patches that reach 30 to each side.
const std::vector<Patch> kPatches = {
    {"#010203", 1, 2, 3, {130, 130}},
    {"#abcdef", 171, 205, 239, {230, 130}},
    {"#000000", 0, 0, 0, {330, 130}},
    {"#ffffff", 255, 255, 255, {430, 130}},
};

const QPoint kCheckerboardCentre(530, 130);

// Rounds to the nearest logical point, which may miss the exact device pixel: at ratio 1.5, 130
// becomes 87, which is 130.5 on the device. That still falls well inside a patch.
QPoint logical(QPoint device) { return (QPointF(device) / screen_ratio()).toPoint(); }

TestMainWindow::TestMainWindow() {
    setWindowTitle("main window");
    setGeometry(640, 360, 400, 200);
}

void TestMainWindow::watch(Eyedropper& eyedropper) {
    QObject::connect(&eyedropper, &Eyedropper::picked, this,
                     [this](Colour8 colour) { record_pick(colour); });
    QObject::connect(&eyedropper, &Eyedropper::failed, this,
                     [this](const std::exception& failure) { record_failure(failure); });
}

void TestMainWindow::record_pick(Colour8 colour) {
    // The text the main window gives the swatch.
    picks.push_back({QString::fromStdString(colour_text(colour, HexLetters::lower)), colour.r,
                     colour.g, colour.b, isMinimized()});
}

void TestMainWindow::record_failure(const std::exception& failure) {
    failures.push_back({failure.what(), isMinimized()});
}

PatternWindow::PatternWindow()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint) {
    QScreen* screen = QGuiApplication::primaryScreen();
    pattern_ = make_pattern(screen->geometry().size() * screen->devicePixelRatio());
    // Without this, drawImage would take image pixels for logical ones and enlarge the pattern by
    // the screen's ratio.
    pattern_.setDevicePixelRatio(screen->devicePixelRatio());
    setGeometry(screen->geometry());
}

void PatternWindow::paintEvent(QPaintEvent*) { QPainter(this).drawImage(QPointF(0, 0), pattern_); }

RunRecord run_eyedropper(Eyedropper& eyedropper, const std::function<void(absorb_color&)>& during) {
    RunRecord record;
    // Fires inside the wait; a capture that answers through the event loop lets it fire before
    // the overlay is there, and it then looks again a moment later.
    QTimer act;
    act.setSingleShot(true);
    QObject::connect(&act, &QTimer::timeout, [&] {
        absorb_color* overlay = eyedropper.overlay();
        if (overlay == nullptr) {
            if (eyedropper.running()) act.start(10);
            return;
        }
        record.overlay_seen = true;
        record.png = overlay->png();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(overlay->top()));
        during(*overlay);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (absorb_color* overlay = eyedropper.overlay(); overlay && overlay->top()) {
            ADD_FAILURE() << "the overlay was still open after 30 s";
            overlay->top()->close();
        }
    });
    act.start(0);
    watchdog.start(30000);
    eyedropper.pick_from_screen();
    return record;
}

void xdotool(const QStringList& arguments) {
    // A failed ASSERT returns from this function only, so the caller goes on. execute() blocks
    // until xdotool exits and gives a negative value if it cannot start.
    ASSERT_EQ(QProcess::execute("xdotool", arguments), 0) << arguments.join(' ').toStdString();
}

}  // namespace velquor

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
