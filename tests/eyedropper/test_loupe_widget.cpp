// The loupe drawn on its own over a canvas: its panel hides whatever is behind it, and each zoom
// shows the capture pixels it promises around the one aimed at.
#include <gtest/gtest.h>

#include <ostream>

#include <QImage>
#include <QPalette>
#include <QWidget>

#include "eyedropper/loupe.h"
#include "eyedropper/loupe_geometry.h"

void PrintTo(const QColor& c, std::ostream* os) { *os << c.name().toStdString(); }

namespace velquor {
namespace {

// Every pixel of its own colour: red and green from the place, blue fixed.
QImage coordinate_capture() {
    QImage capture(200, 200, QImage::Format_RGB32);
    for (int y = 0; y < capture.height(); ++y)
        for (int x = 0; x < capture.width(); ++x) capture.setPixel(x, y, qRgb(x, y, 100));
    return capture;
}

class LoupeOnCanvas : public testing::Test {
  protected:
    LoupeOnCanvas() {
        canvas_.resize(600, 600);
        canvas_.setAutoFillBackground(true);
        loupe_.aim({100, 100}, {10, 10});
    }

    // The loupe's area of the canvas, drawn over a canvas of `background`.
    QImage loupe_over(QColor background) {
        QPalette palette = canvas_.palette();
        palette.setColor(QPalette::Window, background);
        canvas_.setPalette(palette);
        return canvas_.grab(loupe_.geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    const QImage capture_ = coordinate_capture();
    QWidget canvas_;
    Loupe loupe_{capture_, &canvas_};
};

TEST_F(LoupeOnCanvas, PanelHidesTheScreenBehindIt) {
    const QImage over_magenta = loupe_over(QColor(255, 0, 255));
    const QImage over_green = loupe_over(QColor(0, 255, 0));
    ASSERT_EQ(over_magenta.size(), loupe_.size());
    // The text and the swatches too: not a pixel of the loupe depends on the screen.
    EXPECT_TRUE(over_magenta == over_green);
    // Below the hint, inside the frame: the panel's own dark grey.
    const QPoint panel(loupe_.width() / 2, loupe_.height() - 3);
    EXPECT_EQ(over_magenta.pixelColor(panel), QColor(32, 32, 32));
}

TEST_F(LoupeOnCanvas, EachZoomShowsItsPixelsAroundTheOneAimedAt) {
    loupe_.zoom_by(-static_cast<int>(kLoupeZooms.size()));
    for (const LoupeZoom& zoom : kLoupeZooms) {
        SCOPED_TRACE(testing::Message() << zoom.zoom << "x");
        ASSERT_EQ(loupe_.zoom(), zoom.zoom);
        const QImage shown = loupe_.grab().toImage();
        const QRect square = loupe_.square();
        const int half = zoom.pixels / 2;
        // The middle of the corner blocks: the outermost pixels shown.
        const auto block = [&](int column, int row) {
            return shown.pixelColor(square.topLeft() + QPoint(column, row) * zoom.zoom +
                                    QPoint(zoom.zoom / 2, zoom.zoom / 2));
        };
        const int last = zoom.pixels - 1;
        EXPECT_EQ(block(0, 0), QColor(100 - half, 100 - half, 100));
        EXPECT_EQ(block(last, last), QColor(100 + half, 100 + half, 100));
        EXPECT_EQ(block(last, 0), QColor(100 + half, 100 - half, 100));
        EXPECT_EQ(square.size(), QSize(zoom.pixels, zoom.pixels) * zoom.zoom);
        loupe_.zoom_by(1);
    }
}

// The frame goes round the square a click takes: the centre pixel alone, or 5 × 5 around it.
TEST_F(LoupeOnCanvas, FrameGoesRoundTheSampledSquare) {
    for (const int side : {1, 5}) {
        SCOPED_TRACE(side);
        loupe_.step_sample(side == 1 ? -9 : 2);
        ASSERT_EQ(loupe_.sample().side, side);
        const QImage shown = loupe_.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int zoom = loupe_.zoom();
        const int first = loupe_pixels(zoom) / 2 - side / 2;  // the square's first column
        const QPoint corner = loupe_.square().topLeft() + QPoint(first, first) * zoom;
        const QPoint far = corner + QPoint(side, side) * zoom - QPoint(1, 1);
        EXPECT_EQ(shown.pixelColor(corner), QColor(Qt::black));
        EXPECT_EQ(shown.pixelColor(far), QColor(Qt::black));
        EXPECT_EQ(shown.pixelColor(corner - QPoint(1, 1)), QColor(Qt::white));
        // Inside the frame, the capture as it is.
        EXPECT_EQ(shown.pixelColor(corner + QPoint(zoom / 2, zoom / 2)),
                  QColor(100 - side / 2, 100 - side / 2, 100));
    }
}

}  // namespace
}  // namespace velquor
