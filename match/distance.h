// The two distance measures between colour values.
//
// Every operation is an IEEE double operation rounded on its own, in a fixed order (the build
// forbids fused multiply-add), so that exact ties between distances come out the same on every
// compiler and CPU. Components enter exactly while their magnitude is below 2^52; beyond that
// they are rounded to double first.
#pragma once

#include "core/error.h"
#include "match/colour.h"

namespace velquor {

struct Hsv {
    double h, s, v;
};

// Each throws Error for a value of other than three components, a division by zero in the
// HSV conversion (largest component 0 with a negative one), or a negative sum under the square
// root (possible only for components below -1530).
Hsv to_hsv(const ColourValue& color);
double hsv_color_dist(const ColourValue& c1, const ColourValue& c2);
double rgb_color_dist(const ColourValue& c1, const ColourValue& c2);

// The HSV distance between two converted colours: hsv_color_dist(c1, c2) equals
// hsv_dist(to_hsv(c1), to_hsv(c2)).
double hsv_dist(const Hsv& h1, const Hsv& h2);

}  // namespace velquor
