#include "match/nearest_name.h"

#include "match/named_colour.h"

namespace velquor {

std::optional<NearestName> nearest_name(Colour8 colour, const ColourIndex& colors,
                                        const ScreenColours& screen) {
    const std::vector<RankedColour> nearest = de2000_nearest(colour, colors, screen, 1);
    if (nearest.empty()) return std::nullopt;
    const RankedColour& first = nearest.front();
    const NamedColour shown = shown_colour(first.entry);
    return NearestName{shown.name, shown.fill, first.distance};
}

}  // namespace velquor
