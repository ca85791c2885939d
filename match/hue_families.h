// How a card view lays out a card that has no family column: greys first, then twelve families
// of 30 degrees each around the hue circle from red, and within a family from light to dark.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "core/colour8.h"

namespace velquor {

inline constexpr int kGreyFamily = 0;
inline constexpr int kHueFamilies = 12;
// Colours whose largest and smallest components differ by less than this are greys.
inline constexpr int kGreyChroma = 16;

// The family of a colour: kGreyFamily, or 1 to 12 for the hue around 0, 30, ... 330 degrees
// (red takes the hues from 345 up to 15, across the wrap).
int hue_family(Colour8 colour);

struct FamilyOrder {
    // Positions of the colours: by family, then from light to dark (CIELAB lightness), equal
    // ones in the card's own order.
    std::vector<std::size_t> order;
    std::vector<int> families;  // each colour's family, by position, as the view heads them
};

// The colours in the order of the view, with the family of each.
FamilyOrder family_order(std::span<const Colour8> colours);

}  // namespace velquor
