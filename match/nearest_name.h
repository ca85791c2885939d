// The card's name for a colour of the screen, as the eyedropper's loupe shows it while the user
// aims: the nearest card colour by the weighted RGB distance, exactly as the first RGB result
// cell of "确定" would show it, and how close it looks.
#pragma once

#include <optional>
#include <string>

#include "core/colour8.h"
#include "match/colour.h"

namespace velquor {

struct NearestName {
    std::string name;  // as the cell shows it (UTF-8)
    Colour8 colour;    // the card colour, as the cell is painted
    double delta_e;    // CIEDE2000 between `colour` and the colour named
};

// Nothing where "确定" would fill no first cell for `colour`: an empty index, a tie that cannot be
// ordered, a nearest colour named by a number or of other than three components.
std::optional<NearestName> nearest_name(Colour8 colour, const ColourIndex& colors);

}  // namespace velquor
