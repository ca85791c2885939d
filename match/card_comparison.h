// The current colour against every card the program knows, by CIEDE2000: the colours nearest
// over all of them, and the nearest of each card.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/colour8.h"
#include "match/colour.h"
#include "match/de2000_ranking.h"
#include "match/named_colour.h"

namespace velquor {

// One card as the comparison reads it: its name as the selector shows it, its index and screen
// colours (both kept by whoever read the card), or why it could not be read.
struct ComparedCard {
    std::string name;
    const ColourIndex* colors = nullptr;  // null where it could not be read
    const ScreenColours* screen = nullptr;
    std::string failure;  // why, in the user's words
};

struct ComparedColour {
    NamedColour colour;
    std::size_t card;  // its position among the cards compared
    double delta_e;
};

struct Comparison {
    // The `count` colours nearest over every card, nearest first; at equal differences the
    // earlier card, then the card's own order.
    std::vector<ComparedColour> nearest;
    // The nearest colour of each card that has a screen colour, nearest card first; equal ones in
    // the cards' order.
    std::vector<ComparedColour> best_of_each;
};

Comparison compare_cards(Colour8 colour, const std::vector<ComparedCard>& cards, std::size_t count);

}  // namespace velquor
