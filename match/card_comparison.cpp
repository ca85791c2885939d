#include "match/card_comparison.h"

#include <algorithm>
#include <variant>

#include "core/text/number_text.h"
#include "match/notation.h"

namespace velquor {
namespace {

NamedColour shown_colour(const ColourIndex& colors, std::size_t position) {
    const ColourEntry entry = colors[position];
    NamedColour shown;
    if (const auto* text = std::get_if<std::string_view>(&entry.name))
        shown.name = std::string(*text);
    else
        shown.name = number_text(std::get<double>(entry.name));
    shown.value = entry.rgb;
    shown.fill = wrapped_colour(entry.rgb[0], entry.rgb[1], entry.rgb[2]);
    return shown;
}

}  // namespace

Comparison compare_cards(Colour8 colour, const std::vector<ComparedCard>& cards,
                         std::size_t count) {
    Comparison comparison;
    for (std::size_t card = 0; card < cards.size(); ++card) {
        if (cards[card].colors == nullptr || cards[card].screen == nullptr) continue;
        // A card's own nearest `count` are all that can stand among the nearest over all.
        const std::vector<RankedColour> ranked =
            de2000_nearest(colour, *cards[card].colors, *cards[card].screen, count);
        for (std::size_t r = 0; r < ranked.size(); ++r) {
            ComparedColour compared{shown_colour(*cards[card].colors, ranked[r].position), card,
                                    ranked[r].distance};
            if (r == 0) comparison.best_of_each.push_back(compared);
            comparison.nearest.push_back(std::move(compared));
        }
    }
    // Stable: the cards' order, then each card's own, stand for equal differences.
    const auto nearer = [](const ComparedColour& a, const ComparedColour& b) {
        return a.delta_e < b.delta_e;
    };
    std::stable_sort(comparison.nearest.begin(), comparison.nearest.end(), nearer);
    if (comparison.nearest.size() > count) comparison.nearest.resize(count);
    std::stable_sort(comparison.best_of_each.begin(), comparison.best_of_each.end(), nearer);
    return comparison;
}

}  // namespace velquor
