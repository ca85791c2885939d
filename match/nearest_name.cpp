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
        const CellLook look = cell_look(nearest.entry);
        const Colour8 painted = Hex_to_RGB(look.bg);
        return NearestName{look.name, painted, ciede2000(colour, painted)};
    } catch (const Error&) {
        return std::nullopt;
    }
}

}  // namespace velquor
