#include "match/distance.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace velquor {

namespace {

// "(R, G, B)", cut short like any quoted value: a card value may hold millions of components.
std::string describe(const ColourValue& color) {
    std::string text = "(";
    for (std::size_t i = 0; i < color.size(); ++i) {
        if (i > 0) text += ", ";
        if (text.size() > kQuotedCharacters) return text + "…)";
        text += std::to_string(color[i]);
    }
    return text + ")";
}

FaultDetails about_colour(const ColourValue& color) {
    FaultDetails details;
    details.value = describe(color);
    details.count = color.size();
    details.limit = 3;
    return details;
}

// The components as doubles; exact below 2^52 in magnitude, so that sums and differences of
// two of them are exact too and no 64-bit integer arithmetic can overflow.
Rgb three_components(const ColourValue& color) {
    if (color.size() != 3)
        throw Error(Fault::colour_not_three_components,
                    "colour " + describe(color) + " has " + std::to_string(color.size()) +
                        " components; a distance needs exactly three",
                    about_colour(color));
    return rgb_of_three(color);
}

}  // namespace

Hsv to_hsv(const ColourValue& color) {
    Hsv hsv;
    if (!hsv_of_three(three_components(color), hsv))
        throw Error(Fault::colour_without_hue,
                    "colour " + describe(color) +
                        " has no hue: its largest component is 0 and another is negative",
                    about_colour(color));
    return hsv;
}

double hsv_color_dist(const ColourValue& c1, const ColourValue& c2) {
    return hsv_dist(to_hsv(c1), to_hsv(c2));
}

double rgb_color_dist(const ColourValue& c1, const ColourValue& c2) {
    const Rgb a = three_components(c1);
    const Rgb b = three_components(c2);
    const double sum = rgb_weighted_sum(a, b);
    // Weights turn negative only for components far below zero.
    if (!(sum >= 0.0))
        throw Error(Fault::colour_without_distance,
                    "weighted distance between " + describe(c1) + " and " + describe(c2) +
                        " is the square root of a negative number",
                    about_colour(c2));
    return std::sqrt(sum);
}

}  // namespace velquor
