// The two distance measures between colour values and the ranked pick over a colour index.
#pragma once

#include <cstddef>

#include "match/colour.h"

namespace velquor {

struct Hsv {
    double h, s, v;
};

// Each throws Error for a value of other than three components, a division by zero in the
// HSV conversion, or a negative sum under the square root.
Hsv to_hsv(const ColourValue& color);
double hsv_color_dist(const ColourValue& c1, const ColourValue& c2);
double rgb_color_dist(const ColourValue& c1, const ColourValue& c2);

// The entry at rank `num` (0 is the nearest) when the index is ordered by distance from
// `color_to_match`, ties by name. Throws Error when the index has `num` or fewer entries or a
// tie sets a text name against a number name.
struct RankedColour {
    double distance;
    const ColourEntry* entry;  // points into the index passed in
};
RankedColour rgb_min_color_diff(const ColourValue& color_to_match, const ColourIndex& colors,
                                 std::size_t num);
RankedColour hsv_min_color_diff(const ColourValue& color_to_match, const ColourIndex& colors,
                                std::size_t num);

}  // namespace velquor
