// The last step of loading a card: the colour index built from the card map.
#pragma once

#include "cards/card_map.h"
#include "match/colour.h"

namespace velquor::cards {

// The colour index `colors` of a card map: every name's value converted to integers, piece by
// piece, in the map's order; each distinct value keeps the place where it first occurs and
// takes the last name that carries it. Throws CardError naming the name, its cell and the piece
// when a piece is not an integer or lies beyond the 64-bit range. The index takes over the
// map's texts, where its names stand.
ColourIndex index_card(CardMap&& colors_dict);

}  // namespace velquor::cards
