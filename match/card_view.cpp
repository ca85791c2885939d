/*
 * Turns a colour index into the card view's lists in one pass, filling entries, folded names and
 * fills in step, then derives the hue family order from the fills.
 */
#include "match/card_view.h"

#include <utility>

#include "core/text/search_folding.h"
#include "match/hue_families.h"

namespace velquor {

CardViewCard card_view_card(const ColourIndex& colors) {
    CardViewCard card;
    card.entries.reserve(colors.size());
    card.folded_names.reserve(colors.size());
    std::vector<Colour8> fills;
    fills.reserve(colors.size());
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const ColourEntry entry = colors[i];
        // Skipped before any list grows, so positions stay aligned: with index 1 skipped, index 2
        // becomes position 1.
        if (entry.rgb.size() != 3) continue;  // no colour to paint
        NamedColour shown = shown_colour(entry);
        card.folded_names.push_back(search_folded(shown.name));
        fills.push_back(shown.fill);
        card.entries.push_back(std::move(shown));
    }
    FamilyOrder order = family_order(fills);
    card.by_family = std::move(order.order);
    card.families = std::move(order.families);
    card.merged = colors.merged();
    return card;
}

}  // namespace velquor
