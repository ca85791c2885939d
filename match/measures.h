// The measures of nearness as data: each one's mode, name, ranked pick, how its distance is
// shown and what its row shows. The match run, the cells' names and texts, the window's rows,
// the instructions and the messages that count the cells read this table; a further measure is
// one more row here and its distance and pick (distance.h, ranking.h).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "match/colour.h"
#include "match/de2000_ranking.h"
#include "match/ranking.h"

namespace velquor {

// A measure, as the position of its row in kMeasures.
enum class Mode { rgb, hsv, de2000 };

// Result cells in each row, numbered 1 to kSlots from the left; slot = rank + 1.
inline constexpr int kSlots = 3;

struct Measure {
    Mode mode;
    // "rgb" or "hsv": its cells are "<name>_output_<slot>"; in capitals it heads the distance
    // line of the tooltips.
    std::string_view name;
    // The card colour at a rank (0 is the nearest) by this measure's distance, one pass over the
    // card each time; the run fills these rows rank by rank across them, in their order.
    RankedColour (*pick)(const ColourValue& color_to_match, const ColourIndex& colors,
                         std::size_t rank);
    // The picks of ranks 0, 1, ... below `count` in one pass, as far as it answers for them.
    std::vector<RankedColour> (*first_ranks)(const ColourValue& color_to_match,
                                             const ColourIndex& colors, std::size_t count);
    // Or, for a measure that ranks the card once for all its cells: the `count` nearest, fewer
    // where the card has fewer it can rank. Its row is filled after the rows of `pick`.
    // `screen`, where the run has them already, are the card's screen colours.
    std::vector<RankedColour> (*nearest)(const ColourValue& color_to_match,
                                         const ColourIndex& colors, const ScreenColours* screen,
                                         std::size_t count);
    // How the tooltip gives the distance ("RGB 距离", with `decimals`: the RGB one runs into the
    // hundreds, the HSV one stays below 3); empty where the closeness line gives it already.
    std::string_view distance_label;
    int decimals;
    // What the window and the instructions show of the row (UTF-8): its header, on two lines
    // and spoken on one ("RGB 模式"); the hints its cells show at start, which read row by row
    // as sentences; and what the row ranks by, for the instructions.
    std::string_view header;
    std::array<std::string_view, kSlots> hints;
    std::string_view ranks_by;
};

// In the order of the window's rows, top first; the run fills each rank across them in this
// order.
inline constexpr std::array<Measure, 3> kMeasures{{
    {Mode::rgb,
     "rgb",
     rgb_min_color_diff,
     rgb_first_ranks,
     nullptr,
     "RGB 距离",
     2,
     "RGB\n模式",
     {"根据RGB自动", "匹配最相近的", "标准颜色名称"},
     "按加权 RGB 距离最相近"},
    {Mode::hsv,
     "hsv",
     hsv_min_color_diff,
     hsv_first_ranks,
     nullptr,
     "HSV 距离",
     4,
     "HSV\n模式",
     {"（色卡来源", "网络流传版本", "注意核查）"},
     "按 HSV 距离最相近"},
    {Mode::de2000,
     "de2000",
     nullptr,
     nullptr,
     de2000_nearest_in,
     "",
     1,
     "ΔE\n模式",
     {"按人眼感知", "计算色差", "最接近的三种"},
     "按人眼感知的色差（CIEDE2000）最相近"},
}};

// A measure's mode is the position of its row.
static_assert([] {
    for (std::size_t i = 0; i < kMeasures.size(); ++i)
        if (kMeasures[i].mode != Mode(i)) return false;
    return true;
}());

// Every result cell of the window.
inline constexpr std::size_t kResultCellCount = kMeasures.size() * kSlots;

constexpr const Measure& measure(Mode mode) { return kMeasures[static_cast<std::size_t>(mode)]; }

}  // namespace velquor
