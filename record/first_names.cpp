/*
 * Asks each measure for its closest card colour to one colour and collects the answers in the
 * order of kMeasures.
 */
#include "record/first_names.h"

#include "match/closeness.h"
#include "match/match_run.h"

namespace velquor::record {

std::vector<RowName> first_names(Colour8 colour, const ColourIndex& colors,
                                 const ScreenColours& screen) {
    const ColourValue to_match{colour.r, colour.g, colour.b};
    std::vector<RowName> names;
    for (const Measure& measure : kMeasures) {
        NamedColour found;
        // A measure with a pick function gives one entry directly; the others rank, are asked for
        // one, and may find none.
        if (measure.pick) {
            found = found_colour(measure.pick(to_match, colors, 0).entry);
        } else {
            const std::vector<RankedColour> nearest = measure.nearest(to_match, colors, &screen, 1);
            if (nearest.empty()) continue;
            found = found_colour(nearest.front().entry);
        }
        // The distance is CIEDE2000 whichever measure chose the colour, so rows compare.
        names.push_back(
            {measure.mode, std::move(found.name), found.fill, ciede2000(colour, found.fill)});
    }
    return names;
}

}  // namespace velquor::record
