// The card's name for a colour of the screen, as the eyedropper's loupe shows it while the user
// aims: the card colour nearest to the eye (CIEDE2000), exactly as the first cell of the ΔE row
// of "确定" would show it, and how close it looks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/colour8.h"
#include "match/card_comparison.h"
#include "match/colour.h"
#include "match/de2000_ranking.h"

namespace velquor {

struct NearestName {
    std::string name;  // as the cell shows it (UTF-8)
    Colour8 colour;    // the card colour, as the cell is painted
    double delta_e;    // CIEDE2000 between `colour` and the colour named
    // Another card the program knows that holds a colour at least 1 ΔE nearer, as the verdict
    // says it ("日本传统颜色的「藍鼠」更近：ΔE 1.2"); empty where none does or none was asked.
    std::string elsewhere;
};

// Nothing where the card has no screen colour, as the ΔE row would show a dash. `screen` is
// screen_colours(colors), made once for the card read.
std::optional<NearestName> nearest_name(Colour8 colour, const ColourIndex& colors,
                                        const ScreenColours& screen);

// The same, with `elsewhere` said where one of `others` (read cards only) holds a colour at least
// 1 ΔE nearer: the nearest such.
std::optional<NearestName> nearest_name(Colour8 colour, const ColourIndex& colors,
                                        const ScreenColours& screen,
                                        const std::vector<ComparedCard>& others);

}  // namespace velquor
