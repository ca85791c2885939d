/*
 * Keeps the swatch's colour text, the Colour8 it names and its spoken name in step. Every setter
 * ends in show, which updates all three and then emits changed. Conversions that can throw run
 * before show, so a failure leaves the previous colour in place.
 */
#include "app/window/current_colour.h"

#include <optional>
#include <string_view>

#include <QByteArray>

#include "app/controls/accessibility.h"
#include "app/controls/colour_field.h"
#include "app/controls/colour_label.h"
#include "core/error.h"
#include "core/text/number_parsing.h"
#include "match/notation.h"

namespace velquor::app {
namespace {

double field_number(const QLineEdit& field) {
    // Must outlive the string views below, which only borrow its bytes.
    const QByteArray utf8 = field.text().toUtf8();
    const std::optional<double> number =
        parse_decimal_number(std::string_view(utf8.constData(), utf8.size()));
    if (!number)
        throw Error(field.objectName().toStdString() + ": \"" +
                    quoted_value(std::string_view(utf8.constData(), utf8.size())) +
                    "\" is not a finite decimal number");
    return *number;
}

}  // namespace

CurrentColour::CurrentColour(ColourLabel& swatch, std::array<ColourField*, 3> fields,
                             QObject* parent)
    : QObject(parent), swatch_(swatch), fields_(fields) {}

const QString& CurrentColour::text() const { return swatch_.background(); }

void CurrentColour::set_swatch(Colour8 colour, HexLetters letters) {
    show(QString::fromStdString(colour_text(colour, letters)), colour);
}

void CurrentColour::set_swatch(const QString& colour_text) {
    // Read first, so that a text that names no colour changes nothing.
    show(colour_text, Hex_to_RGB(colour_text.toStdString()));
}

void CurrentColour::set(Colour8 colour, HexLetters letters) {
    // Emits changed, so directly connected slots run while the fields still hold their previous
    // numbers.
    set_swatch(colour, letters);
    fields_[0]->setText(QString::number(colour.r));
    fields_[1]->setText(QString::number(colour.g));
    fields_[2]->setText(QString::number(colour.b));
}

void CurrentColour::repaint_from_fields() {
    // Separate statements fix the reading order, which C++ leaves open for function arguments:
    // with R and B both bad, the error names R.
    const double r = field_number(*fields_[0]);
    const double g = field_number(*fields_[1]);
    const double b = field_number(*fields_[2]);
    set_swatch(wrapped_colour(r, g, b), HexLetters::upper);
}

void CurrentColour::show(const QString& colour_text, Colour8 colour) {
    swatch_.set_background(colour_text);
    // Set before changed is emitted, so slots calling rgb() get the new colour.
    rgb_ = colour;
    set_spoken_name(swatch_, swatch_spoken_name(colour_text, colour));
    emit changed();
}

}  // namespace velquor::app
