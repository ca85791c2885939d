// A colour the program shows with a name: a result cell's, a card-view swatch's, and the
// current colour's, which has no name. Every text a user copies or reads of a colour is made
// from this one type.
#pragma once

#include <string>

#include "core/colour8.h"
#include "match/colour.h"

namespace velquor {

struct NamedColour {
    std::string name;   // as the card writes it; empty for the current colour
    ColourValue value;  // as the card gives it, components of any size
    Colour8 fill;       // as it is painted: each component wrapped into 8 bits
};

// The current colour: no name, its own three components.
NamedColour unnamed_colour(Colour8 colour);

// A card colour of three components as the views show it: a number name as number_text writes
// it, where the result rows that pick by rank refuse it.
NamedColour shown_colour(const ColourEntry& entry);

// The text colour of a result cell painted in `colour`: |c - 255| of each component of its
// three-component value, wrapped into 8 bits.
Colour8 complement_ink(const NamedColour& colour);

}  // namespace velquor
