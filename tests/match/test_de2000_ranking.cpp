// The ΔE row's ranking: the screen colours of a card by CIEDE2000, nearest first, ties in the
// card's order, colours the screen cannot show left out; and its place in the whole run, after
// the six cells of the rows that pick by rank.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/closeness.h"
#include "match/de2000_ranking.h"
#include "match/match_run.h"
#include "match/verdict.h"

namespace velquor {
namespace {

std::vector<std::size_t> positions(const std::vector<RankedColour>& ranked) {
    std::vector<std::size_t> out;
    for (const RankedColour& r : ranked) out.push_back(r.position);
    return out;
}

TEST(De2000Ranking, NearestFirstTiesInTheCardsOrderAndOnlyScreenColours) {
    const ColourIndex colors{{{70, 130, 180}, "蝶翅蓝"}, {{300, -5, 0}, "Hot"},
                             {{0, 0, 0, 9}, "Four"},     {{255, 255, 255}, "White"},
                             {{69, 131, 181}, "Near"},   {{0, 0, 0}, "Black"},
                             {{-1, 130, 180}, "Under"}};
    const std::vector<RankedColour> ranked = de2000_nearest_in({70, 130, 180}, colors, nullptr, 3);
    // White is nearer than black to the eye: CIEDE2000 weighs a lightness step less near white.
    EXPECT_EQ(positions(ranked), (std::vector<std::size_t>{0, 4, 3}));
    EXPECT_EQ(ranked[0].distance, 0.0);
    EXPECT_DOUBLE_EQ(ranked[1].distance, ciede2000(Colour8{70, 130, 180}, Colour8{69, 131, 181}));
    EXPECT_LT(ranked[2].distance, ciede2000(Colour8{70, 130, 180}, Colour8{0, 0, 0}));
    // Fewer screen colours than asked for: all of them; none: nothing.
    EXPECT_EQ(de2000_nearest_in({0, 0, 0}, colors, nullptr, 10).size(), 4u);
    EXPECT_TRUE(
        de2000_nearest_in({0, 0, 0}, {{{300, 0, 0}, "A"}, {{1, 2}, "B"}}, nullptr, 3).empty());
    EXPECT_TRUE(de2000_nearest_in({0, 0, 0}, colors, nullptr, 0).empty());

    // Colours that look alike to the measure keep the card's order, wherever they stand.
    ScreenColours screen;
    const Lab same = lab_of({10, 20, 30});
    screen.positions = {0, 1, 2, 3};
    screen.colours = {{200, 0, 0}, {10, 20, 30}, {10, 20, 30}, {10, 20, 30}};
    screen.labs = {lab_of({200, 0, 0}), same, same, same};
    const ColourIndex four{
        {{200, 0, 0}, "R"}, {{10, 20, 31}, "A"}, {{10, 20, 32}, "B"}, {{10, 20, 33}, "C"}};
    EXPECT_EQ(positions(de2000_nearest({10, 20, 30}, four, screen, 2)),
              (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(positions(de2000_nearest({10, 20, 30}, four, screen, 4)),
              (std::vector<std::size_t>{1, 2, 3, 0}));
}

class Recorded : public ResultCells {
  public:
    void fill(Mode mode, int slot, const NamedColour& found, const Nearness&) override {
        cells.push_back(cell_name(mode, slot) + " " + found.name);
    }
    void fill_none(Mode mode, int slot) override { cells.push_back(cell_name(mode, slot) + " -"); }
    std::vector<std::string> cells;
};

TEST(De2000Ranking, TheRunFillsTheDeltaERowAfterTheSixAndADashWhereTheCardHasNoMore) {
    // Two screen colours and one the screen cannot show.
    const ColourIndex colors{{{255, 0, 0}, "Red"}, {{0, 0, 255}, "Blue"}, {{300, 0, 0}, "Hot"}};
    Recorded run;
    main_p(
        "#FF0000", [&] { return colors; }, run);
    ASSERT_EQ(run.cells.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(run.cells.begin() + 6, run.cells.end()),
              (std::vector<std::string>{"de2000_output_1 Red", "de2000_output_2 Blue",
                                        "de2000_output_3 -"}));
    EXPECT_EQ(run.cells[0], "rgb_output_1 Red");

    // A run that stops inside the six never reaches the ΔE row.
    Recorded stopped;
    const ColourIndex two{{{255, 0, 0}, "Red"}, {{0, 0, 255}, "Blue"}};
    EXPECT_THROW(main_p(
                     "#FF0000", [&] { return two; }, stopped),
                 Error);
    for (const std::string& cell : stopped.cells) EXPECT_EQ(cell.find("de2000"), std::string::npos);
}

TEST(Verdict, CloseBelowFiveAndSaysSoWhenNothingIs) {
    const struct {
        double delta_e;
        const char* text;
    } cases[] = {
        {2.94, "最接近：蝶翅蓝 · ΔE 2.9 · 相近"},
        {0.04, "最接近：蝶翅蓝 · ΔE 0.0 · 几乎相同"},
        {4.94, "最接近：蝶翅蓝 · ΔE 4.9 · 相近"},
        {4.96, "此色卡中没有相近的颜色：最接近的蝶翅蓝也有 ΔE 5.0（有差异）"},  // as shown
        {7.8, "此色卡中没有相近的颜色：最接近的蝶翅蓝也有 ΔE 7.8（有差异）"},
        {23.46, "此色卡中没有相近的颜色：最接近的蝶翅蓝也有 ΔE 23.5（差异明显）"},
    };
    for (const auto& c : cases) EXPECT_EQ(verdict_text("蝶翅蓝", c.delta_e), c.text) << c.delta_e;

    EXPECT_EQ(closer_elsewhere_text("日本传统颜色", "藍鼠", 1.23),
              "日本传统颜色的「藍鼠」更近：ΔE 1.2");
    // At least 1 ΔE nearer, as the two are shown.
    EXPECT_TRUE(worth_saying(1.2, 2.9));
    EXPECT_TRUE(worth_saying(1.9, 2.9));
    EXPECT_TRUE(worth_saying(1.94, 2.86));  // 1.9 against 2.9
    EXPECT_FALSE(worth_saying(2.0, 2.9));
    EXPECT_FALSE(worth_saying(3.0, 2.9));
}

}  // namespace
}  // namespace velquor
