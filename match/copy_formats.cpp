/*
 * Builds the texts a colour can be copied as. The components come from the card's value, while the
 * hex, HSL, HSV, CMYK, Lab and CSS texts are worked out from the 8-bit fill. HSL and HSV share one
 * hue calculation, and percentages are rounded only when written.
 */
#include "match/copy_formats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "match/cell_text.h"
#include "match/closeness.h"

namespace velquor {
namespace {

struct Unit {
    double r, g, b;
};

Unit unit_of(Colour8 c) { return {c.r / 255.0, c.g / 255.0, c.b / 255.0}; }

long percent(double fraction) { return std::lround(fraction * 100.0); }

// The hue in whole degrees, 0 to 359, where max and min are the largest and smallest of the
// components; 0 for a grey.
long hue_degrees(const Unit& u, double max, double min) {
    // Greys leave before the division by chroma. The comparisons below can be exact because max is
    // a copy of one of the components.
    const double chroma = max - min;
    if (chroma <= 0.0) return 0;
    double sixths;
    if (max == u.r)
        sixths = std::fmod((u.g - u.b) / chroma + 6.0, 6.0);
    else if (max == u.g)
        sixths = (u.b - u.r) / chroma + 2.0;
    else
        sixths = (u.r - u.g) / chroma + 4.0;
    // Rounding can reach 360, which must wrap: 255,0,1 gives 5.996 sixths, 359.8 degrees, and so
    // 0.
    return std::lround(sixths * 60.0) % 360;
}

std::string one_decimal(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", x);
    // No "-0.0" for a value that rounds to zero.
    if (std::string_view(text) == "-0.0") return "0.0";
    return text;
}

}  // namespace

std::string name_copy(const NamedColour& colour) { return colour.name; }

std::string components_copy(const NamedColour& colour) { return value_text(colour.value, ","); }

std::string colour_text_copy(const NamedColour& colour) {
    return colour_text(colour.fill, HexLetters::upper);
}

std::string all_copy(const NamedColour& colour) {
    return name_copy(colour) + '\t' + components_copy(colour) + '\t' + colour_text_copy(colour);
}

std::string hsl_copy(const NamedColour& colour) {
    const Unit u = unit_of(colour.fill);
    const double max = std::max({u.r, u.g, u.b}), min = std::min({u.r, u.g, u.b});
    const double lightness = (max + min) / 2.0;
    const double chroma = max - min;
    // The divisor is zero only for black and white, whose chroma is zero too. For 255,128,128
    // chroma is 0.498 and lightness 0.751, giving S 100% L 75%.
    const double saturation =
        chroma <= 0.0 ? 0.0 : chroma / (1.0 - std::fabs(2.0 * lightness - 1.0));
    return "H " + std::to_string(hue_degrees(u, max, min)) + " S " +
           std::to_string(percent(saturation)) + "% L " + std::to_string(percent(lightness)) + "%";
}

std::string hsv_copy(const NamedColour& colour) {
    const Unit u = unit_of(colour.fill);
    const double max = std::max({u.r, u.g, u.b}), min = std::min({u.r, u.g, u.b});
    // Chroma is taken relative to the largest component, so 255,128,128 has S 50% here. Black
    // would divide by zero and gets 0.
    const double saturation = max <= 0.0 ? 0.0 : (max - min) / max;
    return "H " + std::to_string(hue_degrees(u, max, min)) + " S " +
           std::to_string(percent(saturation)) + "% V " + std::to_string(percent(max)) + "%";
}

std::string cmyk_copy(const NamedColour& colour) {
    const Unit u = unit_of(colour.fill);
    const double max = std::max({u.r, u.g, u.b});
    const double black = 1.0 - max;
    // Each ink is what remains once black is taken out: 128,64,0 gives C 0% M 50% Y 100% K 50%.
    // Pure black is K alone.
    const auto ink = [max](double c) { return max <= 0.0 ? 0.0 : (max - c) / max; };
    return "C " + std::to_string(percent(ink(u.r))) + "% M " + std::to_string(percent(ink(u.g))) +
           "% Y " + std::to_string(percent(ink(u.b))) + "% K " + std::to_string(percent(black)) +
           "%";
}

std::string lab_copy(const NamedColour& colour) {
    const Lab lab = lab_of(colour.fill);
    return "L " + one_decimal(lab.L) + " a " + one_decimal(lab.a) + " b " + one_decimal(lab.b);
}

std::string css_copy(const NamedColour& colour) {
    const Colour8 c = colour.fill;
    return "rgb(" + std::to_string(c.r) + ' ' + std::to_string(c.g) + ' ' + std::to_string(c.b) +
           ')';
}

}  // namespace velquor
