// The ranking by how colours look: the card colours nearest to a colour by CIEDE2000, over the
// card's screen colours alone (three components, each within 0 to 255: a colour the screen can
// show as the card gives it).
#pragma once

#include <cstddef>
#include <vector>

#include "core/colour8.h"
#include "match/closeness.h"
#include "match/colour.h"
#include "match/ranking.h"

namespace velquor {

// A card's screen colours with their CIELAB values, in index order: made once for a card read,
// for every colour it is asked about.
struct ScreenColours {
    std::vector<std::size_t> positions;  // in the colour index
    std::vector<Colour8> colours;
    std::vector<Lab> labs;
};
ScreenColours screen_colours(const ColourIndex& colors);

// The `count` screen colours of `colors` nearest to `colour` by CIEDE2000, nearest first, ties
// in index order; fewer where the card has fewer. `screen` is screen_colours(colors).
std::vector<RankedColour> de2000_nearest(Colour8 colour, const ColourIndex& colors,
                                         const ScreenColours& screen, std::size_t count);

// The place of the card colour at `position` among the screen colours nearest to `colour` by
// CIEDE2000 (1 for the nearest, ties in index order); 0 where it is no screen colour.
std::size_t de2000_rank(Colour8 colour, const ScreenColours& screen, std::size_t position);

// The same for a colour to match as "确定" gives it, with `screen` where the run has the card's
// screen colours already, else found for this call alone. A colour to match that is no screen
// colour has no ranking: nothing.
std::vector<RankedColour> de2000_nearest_in(const ColourValue& color_to_match,
                                            const ColourIndex& colors, const ScreenColours* screen,
                                            std::size_t count);

}  // namespace velquor
