/*
 * Ranks the card for its single nearest colour and returns it with the name and fill the views
 * show; given other cards, it asks the same of those with colours at hand and adds only a sentence
 * about a nearer one.
 */
#include "match/nearest_name.h"

#include "match/named_colour.h"
#include "match/verdict.h"

namespace velquor {

std::optional<NearestName> nearest_name(Colour8 colour, const ColourIndex& colors,
                                        const ScreenColours& screen) {
    const std::vector<RankedColour> nearest = de2000_nearest(colour, colors, screen, 1);
    if (nearest.empty()) return std::nullopt;
    const RankedColour& first = nearest.front();
    const NamedColour shown = shown_colour(first.entry);
    return NearestName{shown.name, shown.fill, first.distance};
}

std::optional<NearestName> nearest_name(Colour8 colour, const ColourIndex& colors,
                                        const ScreenColours& screen,
                                        const std::vector<ComparedCard>& others) {
    std::optional<NearestName> name = nearest_name(colour, colors, screen);
    if (!name) return name;
    double best = name->delta_e;
    for (const ComparedCard& other : others) {
        if (other.colors == nullptr || other.screen == nullptr) continue;
        const auto there = nearest_name(colour, *other.colors, *other.screen);
        // The gap is judged against this card's own distance, while `best` falls with each find:
        // from 4.0 here, cards at 2.9 and then 1.2 both pass, and the sentence left is the one for
        // 1.2.
        if (there && there->delta_e < best && worth_saying(there->delta_e, name->delta_e)) {
            best = there->delta_e;
            name->elsewhere = closer_elsewhere_text(other.name, there->name, there->delta_e);
        }
    }
    return name;
}

}  // namespace velquor
