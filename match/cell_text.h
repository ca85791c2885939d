// The texts of a found colour that more than one reader shows: the cell's own two lines and the
// card value as a card writes it. Colour texts are colour_text (core/colour8.h).
#pragma once

#include <string>
#include <string_view>

#include "match/colour.h"
#include "match/match_run.h"

namespace velquor {

// The name, "\n", then "(R, G, B)": the card value in decimal, a minus sign where negative.
std::string cell_text(const NamedColour& found);

// The components in decimal parted by `separator`: "300,-5,0" for ",".
std::string value_text(const ColourValue& value, std::string_view separator);

}  // namespace velquor
