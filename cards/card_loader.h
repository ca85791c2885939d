// Loading a colour card, one step after the other: the workbook's first sheet (read_workbook),
// the card map read from it (read_card_map), the colour index built from that (index_card).
#pragma once

#include <optional>
#include <string>

#include "cards/card_index.h"
#include "cards/card_map.h"
#include "cards/workbook.h"
#include "match/colour.h"

namespace velquor::cards {

// Reads the card at `dir_case` afresh and builds its colour index. No value means that no card
// has been chosen yet. Throws Error (CardError for the workbook itself) with a clear message
// when the card cannot be read or breaks the card format.
ColourIndex load_card(const std::optional<std::string>& dir_case);

}  // namespace velquor::cards
