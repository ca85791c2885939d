#include "match/distance.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace velquor {

namespace {

struct Rgb {
    double r, g, b;
};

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
    return {static_cast<double>(color[0]), static_cast<double>(color[1]),
            static_cast<double>(color[2])};
}

double square(double x) { return x * x; }

}  // namespace

Hsv to_hsv(const ColourValue& color) {
    const Rgb c = three_components(color);
    const double r = c.r / 255.0;
    const double g = c.g / 255.0;
    const double b = c.b / 255.0;
    const double v = std::max(std::max(r, g), b);
    const double x = std::min(std::min(r, g), b);
    if (x == v) return {0.0, 0.0, v};
    // Only a card colour can get here with v == 0: its other components are negative.
    if (v == 0.0)
        throw Error(Fault::colour_without_hue,
                    "colour " + describe(color) +
                        " has no hue: its largest component is 0 and another is negative",
                    about_colour(color));
    const double s = (v - x) / v;
    const double rc = (v - r) / (v - x);
    const double gc = (v - g) / (v - x);
    const double bc = (v - b) / (v - x);
    double sixths;
    if (r == v) {
        sixths = bc - gc;
    } else if (g == v) {
        sixths = 2.0 + rc - bc;
    } else {
        sixths = 4.0 + gc - rc;
    }
    double h = sixths / 6.0;
    if (h < 0.0) h = h + 1.0;
    return {h, s, v};
}

double hsv_dist(const Hsv& h1, const Hsv& h2) {
    double sum = 0.0;
    sum = sum + square(h1.h - h2.h);
    sum = sum + square(h1.s - h2.s);
    sum = sum + square(h1.v - h2.v);
    return sum;
}

double hsv_color_dist(const ColourValue& c1, const ColourValue& c2) {
    return hsv_dist(to_hsv(c1), to_hsv(c2));
}

double rgb_color_dist(const ColourValue& c1, const ColourValue& c2) {
    const Rgb a = three_components(c1);
    const Rgb b = three_components(c2);
    const double r_weight = 2.5 + ((a.r + b.r) / 2.0) / 510.0;
    const double g_weight = 3.5 + ((a.g + b.g) / 2.0) / 510.0;
    const double b_weight = 1.5 + ((a.b + b.b) / 2.0) / 510.0;
    const double dr = a.r - b.r;
    const double dg = a.g - b.g;
    const double db = a.b - b.b;
    const double sum = r_weight * square(dr) + g_weight * square(dg) + b_weight * square(db);
    // Weights turn negative only for components far below zero.
    if (!(sum >= 0.0))
        throw Error(Fault::colour_without_distance,
                    "weighted distance between " + describe(c1) + " and " + describe(c2) +
                        " is the square root of a negative number",
                    about_colour(c2));
    return std::sqrt(sum);
}

}  // namespace velquor
