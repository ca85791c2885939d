#include "eyedropper/loupe.h"

#include <algorithm>

#include <QFont>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include "eyedropper/area_pixels.h"
#include "eyedropper/loupe_geometry.h"
#include "match/closeness.h"
#include "match/colour_words.h"

namespace velquor {

namespace {

constexpr int kPadding = 6;
constexpr int kSwatch = 12;
// The sample's colour, its evenness, the card's name, its plain words, the closeness, a nearer
// colour of another card, the hint; with a reference white, the corrected colour too.
constexpr int kLines = 7;
// Opaque, so that the readout's text and swatches look the same over any screen.
const QColor kPanel(32, 32, 32);
const QColor kText(240, 240, 240);
const QColor kGrid(0, 0, 0, 70);
const QColor kOutside(128, 128, 128);

QFont readout_font() {
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPointSize(9);
    return font;
}

QColor qcolor(Colour8 colour) { return QColor(colour.r, colour.g, colour.b); }

QString utf8(const std::string& text) { return QString::fromUtf8(text.data(), text.size()); }

}  // namespace

QString loupe_hint() { return QStringLiteral("单击取色 · 方向键微调 · 滚轮缩放 · Esc 取消"); }

QColor loupe_warning_colour() { return QColor(255, 170, 60); }

Loupe::Loupe(const QImage& capture, QWidget* canvas)
    : QWidget(canvas), capture_(capture), zoom_(kDefaultLoupeZoom), hint_(loupe_hint()) {
    setAttribute(Qt::WA_TransparentForMouseEvents);  // the pointer's events stay the canvas's
    setAttribute(Qt::WA_OpaquePaintEvent);           // the panel covers all of it
    setFont(readout_font());
    resize(size_for_zoom());
}

QSize Loupe::size_for_zoom() const {
    const QFontMetrics metrics(font());
    // The widest evenness line it can show.
    const QString widest_sample = utf8(sample_text({15, {}, 99.9}));
    const int text_width = std::max(metrics.horizontalAdvance(hint_) + 2 * kPadding,
                                    metrics.horizontalAdvance(widest_sample) + 2 * kPadding);
    const int side = loupe_square_side(zoom_);
    const int lines = kLines + (white_ ? 1 : 0);
    return QSize(std::max(side + 2, text_width),
                 side + 2 + kPadding + lines * metrics.height() + kPadding);
}

// Centred across the width, since the hint can make the widget wider than the square: a side of
// 100 in a width of 300 starts at x = 100. The top row is left to the outer frame.
QRect Loupe::square() const {
    const int side = loupe_square_side(zoom_);
    return QRect((width() - side) / 2, 1, side, side);
}

void Loupe::aim(QPoint pixel, QPoint pointer) {
    pixel_ = pixel;
    pointer_ = pointer;
    resample();
    place();
    update();
}

bool Loupe::step_sample(int steps) {
    const int side = sample_side_after(sample_.side, steps);
    if (side == sample_.side) return false;
    sample_.side = side;
    resample();
    update();
    return true;
}

void Loupe::resample() { sample_ = sample_at(capture_, pixel_, sample_.side); }

void Loupe::zoom_by(int steps) {
    const int zoom = loupe_zoom_after(zoom_, steps);
    if (zoom == zoom_) return;
    zoom_ = zoom;
    // The resize comes first, as place() works from the current size.
    resize(size_for_zoom());
    place();
    update();
}

void Loupe::show_name(std::optional<NearestName> name) {
    name_ = std::move(name);
    update();
}

void Loupe::set_reference_white(std::optional<ReferenceWhite> white) {
    white_ = white;
    resize(size_for_zoom());
    place();
    update();
}

void Loupe::set_hint(const QString& hint) {
    hint_ = hint;
    resize(size_for_zoom());
    place();
    update();
}

void Loupe::show_note(const QString& note) {
    note_ = note;
    update();
}

void Loupe::place() {
    if (parentWidget() == nullptr) return;
    move(loupe_rect(pointer_, size(), parentWidget()->size()).topLeft());
}

Colour8 Loupe::aimed_colour() const {
    // QImage::pixel needs a position inside the image.
    if (!capture_.rect().contains(pixel_)) return {};
    const QRgb rgb = capture_.pixel(pixel_);
    return {static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
            static_cast<std::uint8_t>(qBlue(rgb))};
}

void Loupe::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kPanel);

    // The capture pixels around the one aimed at, one block of zoom x zoom logical pixels each,
    // copied as they are (no smoothing); pixels beyond the capture are grey.
    const QRect square = this->square();
    const int pixels = loupe_pixels(zoom_);
    const int half = pixels / 2;
    const QRect source(pixel_ - QPoint(half, half), QSize(pixels, pixels));
    painter.fillRect(square, kOutside);
    const QRect shown = source & capture_.rect();
    if (!shown.isEmpty()) {
        const QPoint offset = (shown.topLeft() - source.topLeft()) * zoom_;
        const QRect target(square.topLeft() + offset, shown.size() * zoom_);
        painter.drawImage(target, capture_, shown);
    }
    if (loupe_grid_shown(zoom_, devicePixelRatioF())) {
        painter.setPen(QPen(kGrid, 0));
        for (int i = 1; i < pixels; ++i) {
            const int at = i * zoom_;
            painter.drawLine(square.left() + at, square.top(), square.left() + at, square.bottom());
            painter.drawLine(square.left(), square.top() + at, square.right(), square.top() + at);
        }
    }
    // The pixels a click takes: a black frame on them and a white one around that, which show
    // on any colour; a square larger than the loupe shows is framed at the loupe's edge.
    const int side = sample_.side;
    const QRect sampled(square.topLeft() + QPoint(half - side / 2, half - side / 2) * zoom_,
                        QSize(side, side) * zoom_);
    const QRect framed = sampled & square.adjusted(1, 1, -1, -1);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(framed.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(Qt::white, 0));
    painter.drawRect(framed.adjusted(-1, -1, 0, 0));
    painter.setPen(QPen(QColor(160, 160, 160), 0));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    // The readout, one line each.
    const QFontMetrics metrics(font());
    const int line = metrics.height();
    int y = square.bottom() + 1 + kPadding;
    auto swatch_line = [&](Colour8 colour, const QString& text) {
        const QRect swatch(kPadding, y + (line - kSwatch) / 2, kSwatch, kSwatch);
        painter.fillRect(swatch, qcolor(colour));
        painter.setPen(QPen(QColor(160, 160, 160), 0));
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        painter.setPen(kText);
        painter.drawText(QRect(swatch.right() + 1 + kPadding, y, width(), line),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        y += line;
    };
    const Colour8 colour = sampled_colour();
    painter.setPen(kText);
    painter.drawText(QRect(kPadding, y, width() - 2 * kPadding, line),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1×").arg(zoom_));
    // Upper case, as every copy of a colour text gives it.
    swatch_line(colour,
                utf8(colour_text(colour, HexLetters::upper)) +
                    QStringLiteral("  %1, %2, %3").arg(colour.r).arg(colour.g).arg(colour.b));
    // Corrected for the white: the colour named and picked, marked as such.
    if (white_) {
        const Colour8 corrected = named_colour();
        swatch_line(
            corrected,
            QStringLiteral("按参考白校正  ") + utf8(colour_text(corrected, HexLetters::upper)) +
                QStringLiteral("  %1, %2, %3").arg(corrected.r).arg(corrected.g).arg(corrected.b));
    }
    painter.setPen(side > 1 && evenness(sample_.spread) == Evenness::uneven ? loupe_warning_colour()
                                                                            : kText);
    painter.drawText(QRect(kPadding, y, width() - 2 * kPadding, line),
                     Qt::AlignLeft | Qt::AlignVCenter, utf8(sample_text(sample_)));
    y += line;
    painter.setPen(kText);
    // The card's lines stay empty until it has named the pixel, so the loupe keeps its size.
    if (name_) {
        // The card colour's name with its own R, G, B, then how it looks in plain words.
        const Colour8 card = name_->colour;
        swatch_line(card, utf8(name_->name) +
                              QStringLiteral("  %1, %2, %3").arg(card.r).arg(card.g).arg(card.b));
        painter.drawText(QRect(kPadding, y, width() - 2 * kPadding, line),
                         Qt::AlignLeft | Qt::AlignVCenter, utf8(colour_words(card)));
        y += line;
        painter.drawText(QRect(kPadding, y, width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                         utf8(closeness_text(name_->delta_e)));
        y += line;
        painter.drawText(QRect(kPadding, y, width() - 2 * kPadding, line),
                         Qt::AlignLeft | Qt::AlignVCenter, utf8(name_->elsewhere));
        y += line;
    } else {
        painter.drawText(QRect(kPadding, y, width() - 2 * kPadding, line),
                         Qt::AlignLeft | Qt::AlignVCenter, note_);
        y += 4 * line;
    }
    painter.setPen(kText);
    painter.drawText(QRect(kPadding, y, width() - 2 * kPadding, line),
                     Qt::AlignLeft | Qt::AlignVCenter, hint_);
}

}  // namespace velquor
