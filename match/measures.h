// The two measures of nearness as data: each one's mode, name, ranked pick and how its
// distance is shown. The match run, the cells' names and texts and the window's rows read this
// table; a further measure is one more row here and its distance and pick (distance.h,
// ranking.h), plus the window's room for its row.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "match/colour.h"
#include "match/ranking.h"

namespace velquor {

// A measure, as the position of its row in kMeasures.
enum class Mode { rgb, hsv };

struct Measure {
    Mode mode;
    // "rgb" or "hsv": its cells are "<name>_output_<slot>"; in capitals it heads the row's
    // spoken name and the distance line of the tooltips.
    std::string_view name;
    // The card colour at a rank (0 is the nearest) by this measure's distance.
    RankedColour (*pick)(const ColourValue& color_to_match, const ColourIndex& colors,
                         std::size_t rank);
    // Decimals the tooltip gives the distance: the RGB one runs into the hundreds, the HSV one
    // stays below 3.
    int decimals;
};

// In the order of the window's rows, top first; the run fills each rank across them in this
// order.
inline constexpr std::array<Measure, 2> kMeasures{{
    {Mode::rgb, "rgb", rgb_min_color_diff, 2},
    {Mode::hsv, "hsv", hsv_min_color_diff, 4},
}};

// Result cells in each row, numbered 1 to kSlots from the left; slot = rank + 1.
inline constexpr int kSlots = 3;

constexpr const Measure& measure(Mode mode) { return kMeasures[static_cast<std::size_t>(mode)]; }

}  // namespace velquor
