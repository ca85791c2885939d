/*
 * Keeps a label's two colours in its palette, and beside each the text it was set from, so that it
 * reads back unchanged. Changes to a colour, the text or the prefix all end by rebuilding the
 * spoken name.
 */
#include "app/colour_label.h"

#include <QColor>
#include <QPalette>

#include "app/accessibility.h"
#include "match/colour.h"

namespace velquor::app {
namespace {

QColor parsed_colour(const QString& colour_text) {
    const QColor colour = QColor::fromString(colour_text);
    if (!colour.isValid()) throw Error("\"" + colour_text.toStdString() + "\" is not a colour");
    return colour;
}

}  // namespace

ColourLabel::ColourLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Without this the label would not fill itself with the Window colour that set_background puts
    // in its palette.
    setAutoFillBackground(true);
}

void ColourLabel::set_background(const QString& colour_text) {
    // Parsed before anything is touched, so a throw leaves the palette and the kept text as they
    // were.
    const QColor colour = parsed_colour(colour_text);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colour);
    setPalette(colours);
    background_ = colour_text;
    update_spoken_name();
}

void ColourLabel::set_foreground(const QString& colour_text) {
    const QColor colour = parsed_colour(colour_text);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colour);
    setPalette(colours);
    foreground_ = colour_text;
    update_spoken_name();
}

void ColourLabel::set_spoken_prefix(const QString& prefix) {
    spoken_prefix_ = prefix;
    update_spoken_name();
}

void ColourLabel::setText(const QString& text) {
    QLabel::setText(text);
    update_spoken_name();
}

void ColourLabel::update_spoken_name() {
    if (!spoken_prefix_.isEmpty()) set_spoken_name(*this, spoken_prefix_ + spoken_line(text()));
}

}  // namespace velquor::app
