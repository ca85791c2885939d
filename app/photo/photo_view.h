// The photo of "图片取色" in its view: shown whole at first, zoomed about the pointer by the
// wheel (25 % to 1600 %), panned by the middle button or Space+drag, fitted again by "0", with
// the eyedropper's loupe beside the pointer over the photo's own pixels: the same sampling, keys
// and readout. A left click picks the sampled colour.
#pragma once

#include <functional>
#include <optional>

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QWidget>

#include "app/photo/photo_geometry.h"
#include "core/colour8.h"
#include "eyedropper/wheel_notches.h"

namespace velquor {
class Loupe;
}

namespace velquor::app {

class PhotoView : public QWidget {
  public:
    explicit PhotoView(QWidget* parent);

    // Shows `photo` (32-bit sRGB) fitted to the view; the sample's size stays.
    void show_photo(QImage photo);
    const QImage& photo() const { return photo_; }

    // "0": the whole photo in the view again.
    void fit();
    bool fitted() const { return fitted_; }
    // Device pixels per photo pixel: 1 is 100 %.
    double zoom() const { return place_.zoom; }
    const PhotoPlace& place() const { return place_; }
    // The wheel: `steps` notches on through kPhotoZooms, about `about` (logical pixels).
    void zoom_by(int steps, QPointF about);

    // The arrow keys: the aim moves by `delta` photo pixels from the pointer, until it moves.
    void nudge(QPoint delta);
    // "[", "]", Ctrl+wheel.
    void step_sample(int steps);

    // "以此为白" and W: the sample's colour at the pointer (or at `position`) becomes the photo's
    // white: the readout shows and names each sample corrected for it, and a click picks the
    // corrected colour. Throws Error where that colour is too dark to be a white, or the
    // position is off the photo.
    void take_white_at(QPointF position);
    void take_white();
    // "取消白点校正".
    void drop_white();

    Loupe* loupe() const { return loupe_; }
    // The photo pixel a click at `position` takes, nudged; nothing off the photo.
    std::optional<QPoint> pixel_for_click(QPointF position) const;

    // Told of a left click's pick: the sample's colour there (at one pixel, the pixel's).
    void on_pick(std::function<void(Colour8)> handler) { on_pick_ = std::move(handler); }
    // Told each time the loupe aims at another pixel or samples another square.
    void on_aimed(std::function<void()> handler) { on_aimed_ = std::move(handler); }
    // Told each time the photo is zoomed, panned or fitted.
    void on_placed(std::function<void()> handler) { on_placed_ = std::move(handler); }
    // Told when the white is taken or dropped.
    void on_white(std::function<void()> handler) { on_white_ = std::move(handler); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void place_at(PhotoPlace place);
    void aim();
    QPoint aimed_pixel() const;
    // The photo as drawn below 100 %: smoothed once for each zoom rather than at every paint.
    const QImage& reduced();

    QImage photo_;
    QImage reduced_;
    double reduced_zoom_ = 0;
    PhotoPlace place_{{0, 0}, 1};
    bool fitted_ = true;
    Loupe* loupe_ = nullptr;
    QPointF pointer_;
    QPoint nudge_;
    bool space_held_ = false;
    std::optional<QPointF> pan_from_;
    bool panned_ = false;
    WheelNotches wheel_;
    std::function<void(Colour8)> on_pick_;
    std::function<void()> on_aimed_;
    std::function<void()> on_placed_;
    std::function<void()> on_white_;
};

// The loupe's last line in the photo window.
QString photo_loupe_hint();

}  // namespace velquor::app
