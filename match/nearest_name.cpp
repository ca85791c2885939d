#include "match/nearest_name.h"

#include "core/error.h"
#include "match/closeness.h"
#include "match/match_run.h"
#include "match/ranking.h"

namespace velquor {

std::optional<NearestName> nearest_name(Colour8 colour, const ColourIndex& colors) {
    try {
        const RankedColour nearest =
            rgb_min_color_diff(ColourValue{colour.r, colour.g, colour.b}, colors, 0);
        const NamedColour found = found_colour(nearest.entry);
        return NearestName{found.name, found.fill, ciede2000(colour, found.fill)};
    } catch (const Error&) {
        return std::nullopt;
    }
}

}  // namespace velquor
