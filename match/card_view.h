// A card as the card view shows it: each colour with its name, its value and the colour it is
// painted in, in the card's own order, with the order of its hue families beside. Made on the
// reading thread, so that a large card arrives with everything the view needs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/colour8.h"
#include "match/colour.h"
#include "match/named_colour.h"

namespace velquor {

struct CardViewCard {
    // In the card's order; a number name as number_text writes it.
    std::vector<NamedColour> entries;
    std::vector<std::size_t> by_family;  // positions in `entries`, greys first, light to dark
    std::vector<int> families;           // by position in `entries`: each one's hue family
    // By position in `entries`: each name as a search by name compares it (search_folded), kept
    // apart so that a keystroke's filter runs through them alone.
    std::vector<std::string> folded_names;
    // The card's colours merged into an earlier one of the same value (ColourIndex::merged).
    std::size_t merged = 0;
};

// Every colour of the index that can be painted (three components), in its order.
CardViewCard card_view_card(const ColourIndex& colors);

}  // namespace velquor
