// The ranked pick over a colour index: the colour at a given rank by one of the two distances.
#pragma once

#include <cstddef>
#include <vector>

#include "core/error.h"
#include "match/colour.h"

namespace velquor {

// A colour of the index at its rank, with its distance from the colour matched.
struct RankedColour {
    double distance;
    std::size_t position;  // in the index passed in
    ColourEntry entry;     // views into the index passed in
};

// The entry at rank `num` (0 is the nearest) when the index is ordered by distance from
// `color_to_match`, ties by name: texts by code point, numbers by value. Throws Error when the
// index has `num` or fewer entries, or when two entries at the same distance are named one by a
// text and the other by a number, wherever they rank. One pass over the index.
RankedColour rgb_min_color_diff(const ColourValue& color_to_match, const ColourIndex& colors,
                                std::size_t num);
RankedColour hsv_min_color_diff(const ColourValue& color_to_match, const ColourIndex& colors,
                                std::size_t num);

// What each of the two gives for ranks 0, 1, ... up to `count`, found in one pass over the index:
// as many ranks as that pass can answer for. It answers for none where a colour's distance fails
// or is not a number, or where a name is a number, and for none from two of the nearest that tie
// in distance and name on: the pick of those ranks, one pass each, gives them or their failure.
std::vector<RankedColour> rgb_first_ranks(const ColourValue& color_to_match,
                                          const ColourIndex& colors, std::size_t count);
std::vector<RankedColour> hsv_first_ranks(const ColourValue& color_to_match,
                                          const ColourIndex& colors, std::size_t count);

}  // namespace velquor
