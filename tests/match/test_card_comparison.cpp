// Every card at once: the nearest over all cards and the best of each, against a full sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "match/card_comparison.h"
#include "match/closeness.h"

namespace velquor {
namespace {

// Compares one colour with four cards and checks the answer against a list built in the test: the
// screen colours of the readable cards are measured with CIEDE2000, sorted, and matched rank by
// rank with what compare_cards returns. Among the cards are an unreadable one, with null pointers
// and a message, and one whose single colour lies outside 0..255.
TEST(CardComparison, NearestOverEveryCardAndTheBestOfEach) {
    const ColourIndex first{{{70, 130, 180}, "Steel"}, {{0, 0, 0}, "Black"}, {{255, 0, 0}, "Red"}};
    const ColourIndex second{
        {{72, 128, 182}, "Near steel"}, {{300, 0, 0}, "Hot"}, {{9, 9, 9}, 4.5}};
    const ColourIndex third{{{500, 0, 0}, "Off the screen"}};
    const ScreenColours s1 = screen_colours(first), s2 = screen_colours(second),
                        s3 = screen_colours(third);
    const std::vector<ComparedCard> cards{{"甲", &first, &s1, ""},
                                          {"乙", nullptr, nullptr, "找不到色卡文件"},
                                          {"丙", &second, &s2, ""},
                                          {"丁", &third, &s3, ""}};
    // One step per channel away from both Steel and Near steel, so the first two ranks come from
    // different cards.
    const Colour8 colour{71, 129, 181};
    const Comparison comparison = compare_cards(colour, cards, 4);

    // Against every screen colour of the readable cards, sorted in full.
    struct Expected {
        std::string name;
        std::size_t card;
        double d;
    };
    std::vector<Expected> all;
    // Card numbers are positions in the full list, so 丙 stays 2 although 乙 before it has no index.
    for (const auto& [card, index] : {std::pair{std::size_t{0}, &first}, {std::size_t{2}, &second}})
        for (std::size_t i = 0; i < index->size(); ++i) {
            const ColourValue& v = index->rgb(i);
            if (std::any_of(v.begin(), v.end(), [](Component c) { return c < 0 || c > 255; }))
                continue;
            const Colour8 c{std::uint8_t(v[0]), std::uint8_t(v[1]), std::uint8_t(v[2])};
            const NameView name = index->name(i);
            all.push_back({std::holds_alternative<double>(name)
                               ? "4.5"
                               : std::string(std::get<std::string_view>(name)),
                           card, ciede2000(colour, c)});
        }
    std::stable_sort(all.begin(), all.end(),
                     [](const Expected& a, const Expected& b) { return a.d < b.d; });
    // The full list holds five colours, three from 甲 and two from 丙, so asking for four also
    // checks the cut.
    ASSERT_EQ(comparison.nearest.size(), 4u);
    for (std::size_t r = 0; r < 4; ++r) {
        EXPECT_EQ(comparison.nearest[r].colour.name, all[r].name) << r;
        EXPECT_EQ(comparison.nearest[r].card, all[r].card) << r;
        EXPECT_DOUBLE_EQ(comparison.nearest[r].delta_e, all[r].d) << r;
    }
    // One line for each card with a screen colour, nearest first.
    ASSERT_EQ(comparison.best_of_each.size(), 2u);
    EXPECT_LE(comparison.best_of_each[0].delta_e, comparison.best_of_each[1].delta_e);
    // The nearest colour overall is also the best of its own card, so it must head this list.
    EXPECT_EQ(comparison.best_of_each[0].colour.name, all[0].name);
}

}  // namespace
}  // namespace velquor
