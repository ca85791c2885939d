/*
 * Colours a label from texts, draws its border or focus ring and keeps its accessible name
 * current. The setters for colours, text, prefix and suffix all end in update_spoken_name, which
 * composes the name from what the label holds at that moment. restore_start_look relies on an
 * earlier keep_start_look.
 */
#include "app/controls/colour_label.h"

#include <QColor>
#include <QPainter>
#include <QPalette>

#include "app/controls/accessibility.h"
#include "app/controls/contrast.h"
#include "app/controls/qt_colour.h"
#include "core/error.h"

namespace velquor::app {
namespace {

QColor parsed_colour(const QString& colour_text) {
    const QColor colour = QColor::fromString(colour_text);
    if (!colour.isValid())
        throw Error("\"" + quoted_value(colour_text.toStdString()) + "\" is not a colour");
    return colour;
}

// Neutral: as far from white as from black, so that it shows on the window and on white.
const QColor kBorderGrey(0xA0, 0xA0, 0xA0);

}  // namespace

ColourLabel::ColourLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setAutoFillBackground(true);
}

void ColourLabel::set_background(const QString& colour_text) {
    set_colour(QPalette::Window, colour_text, background_);
}

void ColourLabel::set_foreground(const QString& colour_text) {
    set_colour(QPalette::WindowText, colour_text, foreground_);
}

// Paints one role and keeps its colour text exactly as given, to be read back unchanged.
void ColourLabel::set_colour(QPalette::ColorRole role, const QString& colour_text,
                             QString& kept_text) {
    // Comes first because it may throw, and the palette and the kept text must then stay as they
    // were.
    const QColor colour = parsed_colour(colour_text);
    QPalette colours = palette();
    colours.setColor(role, colour);
    setPalette(colours);
    kept_text = colour_text;
    update_spoken_name();
}

void ColourLabel::set_spoken_prefix(const QString& prefix) {
    spoken_prefix_ = prefix;
    update_spoken_name();
}

void ColourLabel::set_spoken_suffix(const QString& suffix) {
    spoken_suffix_ = suffix;
    update_spoken_name();
}

void ColourLabel::setText(const QString& text) {
    QLabel::setText(text);
    update_spoken_name();
}

void ColourLabel::keep_start_look() {
    // The values follow the order of the fields in Look; background and foreground are both
    // QString, so swapping them would still compile.
    start_look_ = {text(), palette(), font(), background_, foreground_, toolTip()};
}

void ColourLabel::restore_start_look() {
    // The palette and the colour texts are put back directly, not through the setters, because a
    // label whose colours were never set has no colour text to parse.
    setPalette(start_look_.palette);
    background_ = start_look_.background;
    foreground_ = start_look_.foreground;
    setFont(start_look_.font);
    setToolTip(start_look_.tool_tip);
    // Last, because setText also rebuilds the spoken name, from the restored text.
    setText(start_look_.text);
}

void ColourLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    QPainter painter(this);
    paint_frame(painter);
}

void ColourLabel::paint_frame(QPainter& painter) const {
    // The painter belongs to the caller, so its pen, brush and hint are put back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // A 1-pixel outline reaches one pixel beyond the rectangle's size, so a label of 100 by 30
    // draws 99 by 29 to keep its right and bottom edges visible.
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    if (!hasFocus()) {
        painter.setPen(QPen(kBorderGrey, 1));
        painter.drawRect(outer);
    } else {
        // The platform's highlight outside, and within it a dashed line in black or white,
        // whichever stands out from the label's colour.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
        painter.drawRect(outer);
        // Window is the role set_background paints, so the ring follows the label's present
        // colour.
        const Colour8 ring = black_or_white_on(colour8_of(palette().color(QPalette::Window)));
        painter.setPen(QPen(qcolor_of(ring), 1, Qt::DashLine));
        painter.drawRect(outer.adjusted(1, 1, -1, -1));
    }
    painter.restore();
}

void ColourLabel::update_spoken_name() {
    // With no prefix nothing is written, not even a suffix.
    if (!spoken_prefix_.isEmpty())
        set_spoken_name(*this, spoken_prefix_ + spoken_line(text()) + spoken_suffix_);
}

}  // namespace velquor::app
