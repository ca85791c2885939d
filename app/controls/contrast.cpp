/*
 * Turns colours into luminances and compares them to decide whether a text colour can stay on its
 * cell.
 */
#include "app/controls/contrast.h"

#include <algorithm>
#include <cmath>

namespace velquor::app {
namespace {

double linear_component(int component) {
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double relative_luminance(const Colour8& colour) {
    return 0.2126 * linear_component(colour.r) + 0.7152 * linear_component(colour.g) +
           0.0722 * linear_component(colour.b);
}

double contrast_ratio(const Colour8& a, const Colour8& b) {
    const double la = relative_luminance(a);
    const double lb = relative_luminance(b);
    // Sorting the two makes the argument order irrelevant, and 0.05 keeps the divisor above zero
    // for black.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Colour8 black_or_white_on(const Colour8& cell) {
    return contrast_ratio(kBlack, cell) >= contrast_ratio(kWhite, cell) ? kBlack : kWhite;
}

Colour8 legible_text_colour(const Colour8& text, const Colour8& cell) {
    // White on a grey of 119 reaches about 4.48, just short of 4.5, so black replaces it at about
    // 4.69.
    return contrast_ratio(text, cell) >= kLegibleContrast ? text : black_or_white_on(cell);
}

}  // namespace velquor::app
