/*
 * Chooses a readable text colour: components are made linear and weighted into a luminance, and
 * the ratio of two luminances decides whether the wanted colour stays.
 */
#include "app/contrast.h"

#include <algorithm>
#include <cmath>

namespace velquor::app {
namespace {

double linear_component(int component) {
    const double c = component / 255.0;
    // Components up to 10 take the straight part (10 / 255 is about 0.0392), 11 and above the
    // power curve.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double relative_luminance(const Rgb8& colour) {
    return 0.2126 * linear_component(colour[0]) + 0.7152 * linear_component(colour[1]) +
           0.0722 * linear_component(colour[2]);
}

double contrast_ratio(const Rgb8& a, const Rgb8& b) {
    const double la = relative_luminance(a);
    const double lb = relative_luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb8 black_or_white_on(const Rgb8& cell) {
    return contrast_ratio(kBlack, cell) >= contrast_ratio(kWhite, cell) ? kBlack : kWhite;
}

Rgb8 legible_text_colour(const Rgb8& text, const Rgb8& cell) {
    return contrast_ratio(text, cell) >= kLegibleContrast ? text : black_or_white_on(cell);
}

}  // namespace velquor::app
