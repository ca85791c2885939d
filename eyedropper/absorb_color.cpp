/*
 * Shows a screen capture in a window and turns a left release on it into one reported colour. The
 * canvas hands the release to onLeftButtonUp, which waits for the file, compares its size with the
 * capture in memory, maps the position to a pixel and calls picked_ before closing the window. The
 * canvas and keyboard pointers are never reset, so top_, which turns null when the window is
 * destroyed, is what the methods test before they use them.
 */
#include "eyedropper/absorb_color.h"

#include <cstdint>

#include <QImage>
#include <QImageReader>
#include <QVBoxLayout>
#include <QWidget>

#include "core/error.h"
#include "eyedropper/area_pixels.h"
#include "eyedropper/capture_canvas.h"
#include "eyedropper/capture_pixel.h"
#include "eyedropper/loupe.h"
#include "eyedropper/loupe_readout.h"
#include "eyedropper/overlay_keyboard.h"
#include "eyedropper/overlay_window.h"
#include "eyedropper/pick_geometry.h"

namespace velquor {

namespace {

// The capture's size from the file's header, without decoding it.
QSize capture_size(const QString& png) {
    const QImageReader reader(png);
    const QSize size = reader.size();
    if (!size.isValid()) throw Error("cannot read the screen capture " + png.toStdString());
    return size;
}

QImage read_capture(const QString& png) {
    QImage capture(png);
    if (capture.isNull())
        throw Error(Fault::capture_not_read, "cannot read the screen capture " + png.toStdString());
    return capture;
}

}  // namespace

// The file must be complete already: file_written stays null, so a pick goes straight to reading
// it.
absorb_color::absorb_color(const QString& png, QWidget* window, Picked picked)
    : absorb_color(read_capture(png), png, nullptr, make_overlay_window(window),
                   std::move(picked)) {}

absorb_color::absorb_color(QImage image, const QString& png, std::function<void()> file_written,
                           std::unique_ptr<QWidget> top, Picked picked)
    : picked_(std::move(picked)), png_(png), file_written_(std::move(file_written)) {
    if (!top) throw Error(Fault::screen_not_captured, "there is no screen to show the capture on");
    top_ = top.release();

    canvas_ = new CaptureCanvas(std::move(image), top_);
    canvas_->on_left_release([this](QPointF position) {
        try {
            onLeftButtonUp(position);
        } catch (...) {
            // An exception must not unwind through Qt's event dispatch, so it is stored for
            // failure() to return.
            failure_ = std::current_exception();
            if (top_) top_->close();
        }
    });
    auto* layout = new QVBoxLayout(top_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(canvas_);
    top_->setCursor(Qt::CrossCursor);

    top_->show();
    // Keys typed during the pick reach no other window; Escape ends the run without a pick.
    keyboard_ = new OverlayKeyboard(*top_);
    keyboard_->on_arrow([this](QPoint delta) { canvas_->nudge(delta); });
    keyboard_->on_sample_step([this](int steps) { canvas_->step_sample(steps); });
}

absorb_color::~absorb_color() { delete top_.data(); }

QWidget* absorb_color::canvas() const { return top_ ? canvas_ : nullptr; }

Loupe* absorb_color::loupe() const { return top_ ? canvas_->loupe() : nullptr; }

void absorb_color::name_with(PixelNamer namer) {
    if (!top_) return;
    // The canvas's earlier callback still points at the deleted readout until on_aimed replaces
    // it, so nothing may aim in between.
    delete readout_;
    readout_ = new LoupeReadout(std::move(namer), *canvas_->loupe());
    canvas_->on_aimed([readout = readout_] { readout->aimed(); });
    readout_->aimed();
}

bool absorb_color::holds_keyboard() const { return top_ && keyboard_->held(); }

void absorb_color::onLeftButtonUp(QPointF position) {
    if (!top_) return;
    // Comes before the size check, since the file may be incomplete until this returns.
    if (file_written_) file_written_();
    // The capture file's own layout gives the one pixel without decoding the rest; any other
    // file is decoded whole.
    const QSize size = capture_size(png_);
    if (size != canvas_->capture().size()) throw Error("the screen capture has changed");
    const auto pixel = canvas_->pixel_for_release(position);
    if (!pixel) return;
    // A square's mean from the capture in memory, the file's very pixels.
    if (const int side = canvas_->loupe()->sample().side; side > 1) {
        // Side 5 takes up to 25 pixels, fewer at the capture's edge; side 1 falls through to the
        // file.
        picked_(sample_at(canvas_->capture(), *pixel, side).mean);
        top_->close();
        return;
    }
    std::optional<QRgb> read = read_capture_pixel(png_, pixel->x(), pixel->y());
    if (!read) {
        const QImage capture = read_capture(png_);
        // The file is opened anew here, and the pixel is only known to lie inside an image of the
        // earlier size.
        if (capture.size() != size) throw Error("the screen capture has changed");
        read = capture.pixel(*pixel);
    }
    const QRgb rgb = *read;
    picked_({static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
             static_cast<std::uint8_t>(qBlue(rgb))});
    top_->close();
}

}  // namespace velquor
