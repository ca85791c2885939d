// Loading a colour card: workbook -> card map -> name/triple map -> colour index.
#pragma once

#include <optional>
#include <string>

#include "match/colour.h"

namespace velquor::cards {

// Reads the card at `dir_case` afresh and builds its colour index. No value means that no card
// has been chosen yet. Throws Error (CardError for the workbook itself) with a clear message
// when the card cannot be read or breaks the card format.
ColourIndex load_card(const std::optional<std::string>& dir_case);

}  // namespace velquor::cards
