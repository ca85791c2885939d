// A colour pasted from another program, in the notations design tools and spreadsheets write.
#pragma once

#include <optional>
#include <string_view>

#include "core/colour8.h"

namespace velquor {

// The colour of a text that holds one colour and nothing else, white space around it
// aside: "#4682B4" or "#4682b4", "4682B4" (six hexadecimal digits), "#48B" (each digit
// doubled), three decimal integers separated by commas (ASCII or full-width, blanks allowed
// around them) or by blanks alone ("70,130,180", "70，130，180", "70 130 180"), and the same
// inside "rgb(...)" in any letter case. Nothing for any other text, and for a decimal component
// above 255.
std::optional<Colour8> pasted_colour(std::string_view utf8);

}  // namespace velquor
