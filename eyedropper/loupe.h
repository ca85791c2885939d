// The loupe over the overlay: the capture pixels around the one aimed at, magnified (more of
// them at a smaller zoom), the sampled square (the centre pixel, or up to 15 × 15 around it)
// framed black and white, and under them, on an opaque panel, the readout: the sample's colour
// with the zoom, how even the square is and, once the card has loaded, the card's nearest name
// with its colour and how close it is. Drawn from the capture in memory, the very pixels a click
// takes.
#pragma once

#include <optional>

#include <QImage>
#include <QPoint>
#include <QWidget>

#include "core/colour8.h"
#include "match/nearest_name.h"
#include "sampling/area_sample.h"
#include "sampling/reference_white.h"

namespace velquor {

class Loupe : public QWidget {
  public:
    // A child of the overlay's canvas, over `capture` (the canvas's own image, which outlives it).
    Loupe(const QImage& capture, QWidget* canvas);

    // Aims at the capture pixel `pixel`, the pointer standing at `pointer` on the canvas
    // (logical pixels): the loupe moves beside the pointer and repaints.
    void aim(QPoint pixel, QPoint pointer);
    // The wheel: `steps` notches on through the zooms.
    void zoom_by(int steps);
    // "[", "]" and Ctrl+wheel: `steps` on through the sample's sides (kSampleSides). Whether
    // the side changed (at the smallest or the largest it stays).
    bool step_sample(int steps);
    // The card's name for the pixel aimed at; nothing while the card loads or when it cannot
    // be named.
    void show_name(std::optional<NearestName> name);
    const std::optional<NearestName>& shown_name() const { return name_; }
    // What the name's line says while there is no name to show ("未选择色卡 · …"); empty: blank.
    void show_note(const QString& note);
    const QString& note() const { return note_; }
    // The last line, the keys; loupe_hint() unless told otherwise.
    void set_hint(const QString& hint);

    QPoint aimed() const { return pixel_; }
    int zoom() const { return zoom_; }
    // The colour of the pixel aimed at; black outside the capture.
    Colour8 aimed_colour() const;
    // The square sampled around it, and its colour: at one pixel exactly the pixel's.
    const AreaSample& sample() const { return sample_; }
    Colour8 sampled_colour() const { return sample_.mean; }
    // The white the sample is corrected for (a photo's "以此为白"); none: as it is.
    void set_reference_white(std::optional<ReferenceWhite> white);
    const std::optional<ReferenceWhite>& reference_white() const { return white_; }
    // What the readout names and a click picks: the sample's colour, corrected for the white
    // where there is one.
    Colour8 named_colour() const { return white_ ? white_->corrected(sample_.mean) : sample_.mean; }
    // The magnified square, in the loupe's own logical pixels.
    QRect square() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QSize size_for_zoom() const;
    void place();
    void resample();

    const QImage& capture_;
    QPoint pixel_;
    QPoint pointer_;
    int zoom_;
    AreaSample sample_;
    std::optional<ReferenceWhite> white_;
    std::optional<NearestName> name_;
    QString note_;
    QString hint_;
};

// "单击取色 · 方向键微调 · 滚轮缩放 · Esc 取消".
QString loupe_hint();

// The readout's colour for a sample too uneven to name by one colour.
QColor loupe_warning_colour();

}  // namespace velquor
