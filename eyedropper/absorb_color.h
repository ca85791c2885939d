// The eyedropper overlay: a borderless window over the whole primary screen that shows the
// capture file unchanged and takes the colour under a left-button release.
#pragma once

#include <exception>
#include <functional>
#include <memory>

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QString>

#include "core/colour8.h"
#include "eyedropper/pixel_namer.h"

class QWidget;

namespace velquor {

class CaptureCanvas;
class Loupe;
class OverlayKeyboard;

class LoupeReadout;

class absorb_color {
  public:
    // Told the colour of a pick, before the overlay closes.
    using Picked = std::function<void(Colour8 colour)>;

    // Builds and shows the overlay for the capture file `png`, at the screen's present size,
    // with a crosshair pointer; it belongs to `window` (it goes when that goes). The overlay
    // holds the keyboard while it is open; Escape closes it without a pick. Throws Error where
    // the file cannot be read as an image.
    absorb_color(const QString& png, QWidget* window, Picked picked);
    // The same for a capture already in memory, shown at once in `top` (make_overlay_window,
    // made before the capture) while its file `png` is still being written: each pick first runs
    // `file_written`, which blocks until the file is there (or throws Error where it could not
    // be written), and then reads the file. Throws Error where `top` is null (no screen).
    absorb_color(QImage capture, const QString& png, std::function<void()> file_written,
                 std::unique_ptr<QWidget> top, Picked picked);
    // Destroys the window if it is still open.
    ~absorb_color();
    absorb_color(const absorb_color&) = delete;
    absorb_color& operator=(const absorb_color&) = delete;

    // The pick: reads the capture file afresh and reports the colour of the pixel under
    // `position` (logical pixels on the canvas), or where the loupe samples a larger square the
    // square's mean, then destroys the window. A position outside
    // the capture changes nothing and leaves the overlay open. Throws Error where the file can
    // no longer be read. A release on the canvas that fails so ends the run: the overlay keeps
    // the failure and closes, since no later release could pick either, and the run tells the
    // user why once the main window is back.
    void onLeftButtonUp(QPointF position);

    // The loupe's readout names the pixel aimed at by `namer` from now on.
    void name_with(PixelNamer namer);

    // Why a release on the canvas ended the run without a pick; null when none did.
    std::exception_ptr failure() const { return failure_; }

    // The overlay's window; null once it has been destroyed.
    QWidget* top() const { return top_; }
    // The drawing area in `top`; null once `top` has been destroyed.
    QWidget* canvas() const;
    // The loupe beside the pointer; null once `top` has been destroyed.
    Loupe* loupe() const;
    const QString& png() const { return png_; }
    // True once the window system has given the keyboard to the overlay.
    bool holds_keyboard() const;

  private:
    Picked picked_;
    QString png_;
    std::function<void()> file_written_;
    QPointer<QWidget> top_;
    CaptureCanvas* canvas_ = nullptr;      // owned by top_
    OverlayKeyboard* keyboard_ = nullptr;  // owned by top_
    LoupeReadout* readout_ = nullptr;      // owned by the loupe, once there is a namer
    std::exception_ptr failure_;
};

}  // namespace velquor
