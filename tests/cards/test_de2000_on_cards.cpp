// The ΔE row on the built-in cards, against the whole index ranked independently: every screen
// colour's CIEDE2000 from the program's Little CMS difference, sorted stably in the card's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <vector>

#include "cards/card_loader.h"
#include "match/closeness.h"
#include "match/de2000_ranking.h"

namespace velquor {
namespace {

// Loads each .xlsx card once and asks it for the three nearest entries to eight colours. For each
// query, order holds positions in the index and delta the differences under those same positions,
// so the program's ranking can be checked place by place. The screen colours come from the same
// index and are handed over with it.
TEST(De2000OnCards, TheThreeNearestOfEachBuiltInCardAsAFullSortGivesThem) {
    const Colour8 colours[] = {{0, 0, 0},       {255, 255, 255}, {70, 130, 180},  {200, 100, 50},
                               {128, 128, 128}, {17, 99, 201},   {250, 235, 215}, {0, 255, 0}};
    int cards = 0;
    for (const auto& file : std::filesystem::directory_iterator(VELQUOR_SOURCE_DIR "/bin")) {
        if (file.path().extension() != ".xlsx") continue;
        ++cards;
        const ColourIndex index = cards::load_card(file.path().string());
        const ScreenColours screen = screen_colours(index);
        for (const Colour8 colour : colours) {
            SCOPED_TRACE(file.path().filename().string() + " " +
                         colour_text(colour, HexLetters::upper));
            std::vector<std::size_t> order;
            std::vector<double> delta(index.size());
            for (std::size_t i = 0; i < index.size(); ++i) {
                const ColourValue& v = index.rgb(i);
                // A screen colour has three components within 0 to 255; past this check the casts
                // to uint8_t below cannot change a value. A skipped entry leaves 0 in delta, but
                // its position is not in order, so that 0 does not rank.
                if (v.size() != 3 ||
                    std::any_of(v.begin(), v.end(), [](Component c) { return c < 0 || c > 255; }))
                    continue;
                order.push_back(i);
                delta[i] = ciede2000(
                    colour, Colour8{std::uint8_t(v[0]), std::uint8_t(v[1]), std::uint8_t(v[2])});
            }
            // order was filled ascending, so a stable sort puts the lower position first among
            // equal differences: two entries of one colour at 4 and 9 stay 4, 9. A plain sort
            // could swap them and fail the position check.
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t a, std::size_t b) { return delta[a] < delta[b]; });
            const std::vector<RankedColour> ranked = de2000_nearest(colour, index, screen, 3);
            ASSERT_EQ(ranked.size(), 3u);
            for (std::size_t r = 0; r < 3; ++r) {
                EXPECT_EQ(ranked[r].position, order[r]) << "rank " << r;
                EXPECT_DOUBLE_EQ(ranked[r].distance, delta[order[r]]);
            }
        }
    }
    // Without this count the test would pass on a directory with no cards.
    EXPECT_EQ(cards, 3);
}

}  // namespace
}  // namespace velquor
