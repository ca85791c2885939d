// Loading a colour card, one step after the other: the workbook's first sheet (read_workbook),
// the card map read from it (read_card_map), the colour index built from that (index_card).
#pragma once

#include <optional>
#include <string>

#include "cards/card_map.h"
#include "cards/workbook.h"
#include "match/colour.h"

namespace velquor::cards {

// The colour index `colors` of a card map: every name's value converted to integers, piece by
// piece, in the map's order; each distinct value keeps the place where it first occurs and
// takes the last name that carries it. Throws CardError naming the name, its cell and the piece
// when a piece is not an integer or lies beyond the 64-bit range. The index takes over the
// map's texts, where its names stand.
ColourIndex index_card(CardMap&& colors_dict);

// Reads the card at `dir_case` afresh and builds its colour index. No value means that no card
// has been chosen yet. Throws Error (CardError for the workbook itself) with a clear message
// when the card cannot be read or breaks the card format.
ColourIndex load_card(const std::optional<std::string>& dir_case);

}  // namespace velquor::cards
