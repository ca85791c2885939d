// The two distance measures between colour values.
//
// Every operation is an IEEE double operation rounded on its own, in a fixed order (the build
// forbids fused multiply-add), so that exact ties between distances come out the same on every
// compiler and CPU. Components enter exactly while their magnitude is below 2^52; beyond that
// they are rounded to double first.
#pragma once

#include <algorithm>

#include "core/error.h"
#include "match/colour.h"

namespace velquor {

struct Hsv {
    double h, s, v;
};

// A value of three components as the distances compute with it: each component as a double.
struct Rgb {
    double r, g, b;
};
// Only for a value of exactly three components.
inline Rgb rgb_of_three(const ColourValue& color) {
    return {static_cast<double>(color[0]), static_cast<double>(color[1]),
            static_cast<double>(color[2])};
}

// Each throws Error for a value of other than three components, a division by zero in the
// HSV conversion (largest component 0 with a negative one), or a negative sum under the square
// root (possible only for components below -1530).
Hsv to_hsv(const ColourValue& color);
double hsv_color_dist(const ColourValue& c1, const ColourValue& c2);
double rgb_color_dist(const ColourValue& c1, const ColourValue& c2);

// The HSV distance between two converted colours: hsv_color_dist(c1, c2) equals
// hsv_dist(to_hsv(c1), to_hsv(c2)).
inline double hsv_dist(const Hsv& h1, const Hsv& h2) {
    const auto square = [](double x) { return x * x; };
    double sum = 0.0;
    sum = sum + square(h1.h - h2.h);
    sum = sum + square(h1.s - h2.s);
    sum = sum + square(h1.v - h2.v);
    return sum;
}

// The arithmetic of the two measures for values already known to have three components, inline
// so that a ranking over a whole card runs it without a call per colour. The functions above
// are these plus their checks.

// The weighted sum under rgb_color_dist's square root (negative only for components far below
// zero, where rgb_color_dist throws).
inline double rgb_weighted_sum(const Rgb& a, const Rgb& b) {
    const auto square = [](double x) { return x * x; };
    const double r_weight = 2.5 + ((a.r + b.r) / 2.0) / 510.0;
    const double g_weight = 3.5 + ((a.g + b.g) / 2.0) / 510.0;
    const double b_weight = 1.5 + ((a.b + b.b) / 2.0) / 510.0;
    const double dr = a.r - b.r;
    const double dg = a.g - b.g;
    const double db = a.b - b.b;
    return r_weight * square(dr) + g_weight * square(dg) + b_weight * square(db);
}

// to_hsv's conversion into `hsv`; false, with `hsv` unset, where to_hsv throws (no hue: the
// largest component 0 and another negative).
inline bool hsv_of_three(const Rgb& c, Hsv& hsv) {
    const double r = c.r / 255.0;
    const double g = c.g / 255.0;
    const double b = c.b / 255.0;
    const double v = std::max(std::max(r, g), b);
    const double x = std::min(std::min(r, g), b);
    if (x == v) {
        hsv = {0.0, 0.0, v};
        return true;
    }
    if (v == 0.0) return false;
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
    hsv = {h, s, v};
    return true;
}

}  // namespace velquor
