#include "match/card_comparison.h"

#include <algorithm>

namespace velquor {

Comparison compare_cards(Colour8 colour, const std::vector<ComparedCard>& cards,
                         std::size_t count) {
    Comparison comparison;
    for (std::size_t card = 0; card < cards.size(); ++card) {
        if (cards[card].colors == nullptr || cards[card].screen == nullptr) continue;
        // A card's own nearest `count` are all that can stand among the nearest over all.
        const std::vector<RankedColour> ranked =
            de2000_nearest(colour, *cards[card].colors, *cards[card].screen, count);
        for (std::size_t r = 0; r < ranked.size(); ++r) {
            ComparedColour compared{shown_colour(ranked[r].entry), card, ranked[r].distance};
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
