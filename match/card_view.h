// A card as the card view shows it: each colour with its name, its value and the colour it is
// painted in, in the card's own order, with the order of its hue families beside. Made on the
// reading thread, so that a large card arrives with everything the view needs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/colour8.h"
#include "match/colour.h"

namespace velquor {

struct CardViewEntry {
    std::string name;        // as the card writes it; a number name as number_text writes it
    std::string value;       // "R, G, B" as the card gives it
    std::string components;  // "R,G,B", as a card writes a value and a copy gives it
    Colour8 fill;            // as a result cell is painted: each component wrapped into 8 bits
};

struct CardViewCard {
    std::vector<CardViewEntry> entries;  // in the card's order
    std::vector<std::size_t> by_family;  // positions in `entries`, greys first, light to dark
    // By position in `entries`: each name as a search by name compares it (search_folded), kept
    // apart so that a keystroke's filter runs through them alone.
    std::vector<std::string> folded_names;
};

// Every colour of the index that can be painted (three components), in its order.
CardViewCard card_view_card(const ColourIndex& colors);

}  // namespace velquor
