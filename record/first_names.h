// The first name of each result row for a colour, as "确定" would show the rows' first cells:
// what a list named at once records of each colour.
#pragma once

#include <vector>

#include "core/colour8.h"
#include "match/colour.h"
#include "match/de2000_ranking.h"
#include "record/record_entry.h"

namespace velquor::record {

// One RowName a row of kMeasures, each with its CIEDE2000 from `colour`; a row with nothing to
// show (the ΔE row on a card of no screen colour) is left out. `screen` is
// screen_colours(colors). Throws Error as the match run does for a card it cannot show (a
// number name, a colour of other than three components, fewer colours than one).
std::vector<RowName> first_names(Colour8 colour, const ColourIndex& colors,
                                 const ScreenColours& screen);

}  // namespace velquor::record
