/*
 * Drives whole match runs and single cell fills into a recorder and compares the cells' names,
 * texts and colours with written-out tables. main_p reads the swatch, loads the card through the
 * loader, then fills the cells rank by rank, RGB before HSV. A failure leaves the earlier cells as
 * they were, so the failure tests check how many were filled as well as which Fault came. The runs
 * pass kTwoRows, which keeps the ΔE row out and the full count at six.
 */
#include "match/match_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "match/cell_text.h"
#include "match/distance.h"

namespace velquor {
namespace {

// One filled cell as plain text, so that expected cells can be written as literals. GoogleTest
// uses the stream operator to print a cell that differs.
struct Filled {
    std::string cell, text, bg, fg;
    friend bool operator==(const Filled&, const Filled&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Filled& f) {
        return out << f.cell << " [" << f.text << "] " << f.bg << " on " << f.fg;
    }
};

// Turns each fill into strings during the call and keeps them in call order, so the order of the
// run is checked too. filled and nearness grow together: the same position in both belongs to the
// same cell.
class RecordingCells : public ResultCells {
  public:
    void fill(Mode mode, int slot, const NamedColour& found, const Nearness& near) override {
        filled.push_back({cell_name(mode, slot), cell_text(found),
                          colour_text(found.fill, HexLetters::upper),
                          colour_text(complement_ink(found), HexLetters::upper)});
        nearness.push_back(near);
    }
    void fill_none(Mode mode, int slot) override { none.push_back(cell_name(mode, slot)); }
    std::vector<std::string> cell_names() const {
        std::vector<std::string> names;
        for (const Filled& f : filled) names.push_back(f.cell);
        return names;
    }
    std::vector<Filled> filled;
    std::vector<Nearness> nearness;
    std::vector<std::string> none;
};

// The two rows that pick by rank, as the run filled them before the ΔE row.
const std::vector<Mode> kTwoRows{Mode::rgb, Mode::hsv};

// A loader over a fixed index that counts how often the run reads the card.
struct FixedCard {
    ColourIndex colors;
    int loads = 0;
    // The loader keeps a pointer to this FixedCard, which must therefore outlive the run; each
    // call returns a copy of colors.
    CardLoader loader() {
        return [this] {
            ++loads;
            return colors;
        };
    }
};

const std::vector<std::string> kAllCells{"rgb_output_1", "hsv_output_1", "rgb_output_2",
                                         "hsv_output_2", "rgb_output_3", "hsv_output_3"};

// From pure red the two rows order these differently: by RGB dark red comes before orange, by
// HSV orange (a small hue step) comes before dark red (a large value step).
ColourIndex red_neighbours() {
    return {
        {{255, 128, 128}, "Pink"},
        {{128, 0, 0}, "Dark red"},
        {{255, 0, 0}, "Red"},
        {{255, 128, 0}, "Orange"},
    };
}

TEST(MatchRun, FillsSixCellsInOrderEachRowByItsOwnDistance) {
    FixedCard card{red_neighbours()};
    RecordingCells cells;
    main_p("#ff0000", card.loader(), cells, kTwoRows);
    EXPECT_EQ(card.loads, 1);
    // The ink is the complement of the fill: for #800000 it is 255 - 128 = 127, then 255 twice, so
    // #7FFFFF.
    const std::vector<Filled> expected{
        {"rgb_output_1", "Red\n(255, 0, 0)", "#FF0000", "#00FFFF"},
        {"hsv_output_1", "Red\n(255, 0, 0)", "#FF0000", "#00FFFF"},
        {"rgb_output_2", "Dark red\n(128, 0, 0)", "#800000", "#7FFFFF"},
        {"hsv_output_2", "Orange\n(255, 128, 0)", "#FF8000", "#007FFF"},
        {"rgb_output_3", "Orange\n(255, 128, 0)", "#FF8000", "#007FFF"},
        {"hsv_output_3", "Dark red\n(128, 0, 0)", "#800000", "#7FFFFF"},
    };
    EXPECT_EQ(cells.filled, expected);
}

TEST(MatchRun, SwatchTextInEitherCaseMatchesTheSameColour) {
    FixedCard card{red_neighbours()};
    RecordingCells lower, upper;
    main_p("#a0b1c2", card.loader(), lower, kTwoRows);
    main_p("#A0B1C2", card.loader(), upper, kTwoRows);
    // Checking the names first keeps two empty recordings from passing as equal.
    EXPECT_EQ(lower.cell_names(), kAllCells);
    EXPECT_EQ(lower.filled, upper.filled);
}

TEST(MatchRun, StopsWhereTheRunFailsKeepingEarlierCells) {
    struct Case {
        const char* what;
        std::string swatch;
        ColourIndex colors;
        // The cells filled before the stop, counted along kAllCells. One colour fills both cells
        // of the first rank, so 2; two colours fill two ranks, so 4. A value the RGB row cannot
        // measure gives 0 even though Black matches exactly, because the row measures the whole
        // card before its first pick.
        std::size_t cells_filled;
        Fault fault;
        std::string name;   // the colour the failure names
        std::string value;  // and its value
    };
    // A number name stops the run when it is picked or must be ordered against a text name: with
    // 42 in the card, Black still fills both first cells and the run fails at rgb_output_2.
    const std::vector<Case> cases{
        {"a value of four components",
         "#000000",
         {{{0, 0, 0}, "Black"}, {{1, 2, 3, 4}, "Four"}},
         0,
         Fault::colour_not_three_components,
         "Four",
         "(1, 2, 3, 4)"},
        {"a weighted distance that fails",
         "#000000",
         {{{0, 0, 0}, "Black"}, {{-1000000, 0, 0}, "Deep"}},
         0,
         Fault::colour_without_distance,
         "Deep",
         "(-1000000, 0, 0)"},
        // Largest component 0 with a negative one: the HSV conversion divides by zero, while
        // the RGB distance is fine.
        {"HSV conversion fails",
         "#000000",
         {{{0, 0, 0}, "Black"}, {{0, -5, 0}, "Odd"}},
         1,
         Fault::colour_without_hue,
         "Odd",
         "(0, -5, 0)"},
        {"one colour", "#123456", {{{1, 2, 3}, "Only"}}, 2, Fault::too_few_colours, "", ""},
        {"two colours",
         "#123456",
         {{{1, 2, 3}, "One"}, {{200, 100, 0}, "Two"}},
         4,
         Fault::too_few_colours,
         "",
         ""},
        {"a number name picked at rank 1",
         "#000000",
         {{{0, 0, 0}, "Black"}, {{10, 10, 10}, 42.0}, {{255, 255, 255}, "White"}},
         2,
         Fault::name_not_text,
         "42",
         ""},
        // (-5,-5,-5) and (5,5,5) are at the same HSV distance from black; the RGB row still
        // fills its first cell.
        {"text and number names tie by HSV",
         "#000000",
         {{{5, 5, 5}, 3.0}, {{-5, -5, -5}, "Minus"}, {{255, 255, 255}, "White"}},
         1,
         Fault::names_unordered,
         "Minus",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixedCard card{c.colors};
        RecordingCells cells;
        try {
            main_p(c.swatch, card.loader(), cells, kTwoRows);
            ADD_FAILURE() << "the run did not stop";
        } catch (const Error& e) {
            EXPECT_EQ(e.fault(), c.fault) << e.what();
            EXPECT_EQ(e.details().name, c.name);
            EXPECT_EQ(e.details().value, c.value);
            if (c.fault == Fault::too_few_colours) {
                EXPECT_EQ(e.details().count, c.colors.size());
                // The failing rank needs one colour more than the card has: with two colours the
                // third rank fails, so count is 2 and limit 3.
                EXPECT_EQ(e.details().limit, c.colors.size() + 1);
            }
        }
        EXPECT_EQ(cells.cell_names(),
                  std::vector<std::string>(kAllCells.begin(), kAllCells.begin() + c.cells_filled));
    }
}

// A failure stays short however large the card's entry is: the name is cut to 60 characters and an
// ellipsis and the value to under 100 bytes, while the count still gives the full million.
TEST(MatchRun, AValueOfAMillionComponentsIsQuotedShort) {
    ColourValue huge;
    for (Component c = 0; c < 1'000'000; ++c) huge.push_back(c);
    FixedCard card{{{{0, 0, 0}, "Black"}, {huge, std::string(1'000'000, 'N')}}};
    RecordingCells cells;
    try {
        main_p("#000000", card.loader(), cells, kTwoRows);
        ADD_FAILURE() << "the run did not stop";
    } catch (const Error& e) {
        EXPECT_EQ(e.fault(), Fault::colour_not_three_components);
        EXPECT_EQ(e.details().count, 1'000'000u);
        EXPECT_LT(e.details().value.size(), 100u) << e.details().value;
        EXPECT_EQ(e.details().name, std::string(60, 'N') + "…");
        EXPECT_LT(std::string(e.what()).size(), 200u) << e.what();
    }
}

// Minus takes the first RGB cell, then the HSV row meets a tie between a number name and a text
// name and the run stops. The fill is |-5| = 5; the ink is |-5 - 255| = 260, which is 4 modulo
// 256.
TEST(MatchRun, EarlierCellsHoldTheirColourWhenTheRunStops) {
    FixedCard card{{{{5, 5, 5}, 3.0}, {{-5, -5, -5}, "Minus"}}};
    RecordingCells cells;
    EXPECT_THROW(main_p("#000000", card.loader(), cells, kTwoRows), Error);
    const std::vector<Filled> expected{
        {"rgb_output_1", "Minus\n(-5, -5, -5)", "#050505", "#040404"}};
    EXPECT_EQ(cells.filled, expected);
}

TEST(MatchRun, FailedLoadOrSwatchChangesNoCell) {
    RecordingCells cells;
    int loads = 0;
    // The return type has to be written out: the body only throws, so it would be deduced as void,
    // which does not fit a loader that yields a ColourIndex.
    const CardLoader unreadable = [&]() -> ColourIndex {
        ++loads;
        throw Error("cannot open card \"\": no such file");
    };
    EXPECT_THROW(main_p("#000000", unreadable, cells, kTwoRows), Error);
    EXPECT_EQ(loads, 1);
    EXPECT_THROW(main_p("#00zz00", unreadable, cells, kTwoRows), Error);
    EXPECT_EQ(loads, 1);  // the swatch is read before the card
    EXPECT_TRUE(cells.filled.empty());
}

// A component c is painted as |c| modulo 256 and its ink as |c - 255| modulo 256. For (300, -5,
// 256) the fill is 44, 5, 0 and the ink 45, 4, 1.
TEST(CellLook, ColoursWrapAndTextKeepsTheCardValues) {
    constexpr Component kMax = std::numeric_limits<Component>::max();
    constexpr Component kMin = std::numeric_limits<Component>::min();
    struct Case {
        ColourValue rgb;
        std::string text, bg, fg;
    };
    const std::vector<Case> cases{
        {{128, 128, 128}, "N\n(128, 128, 128)", "#808080", "#7F7F7F"},
        {{0, 0, 0}, "N\n(0, 0, 0)", "#000000", "#FFFFFF"},
        {{255, 76, 0}, "N\n(255, 76, 0)", "#FF4C00", "#00B3FF"},
        {{300, -5, 256}, "N\n(300, -5, 256)", "#2C0500", "#2D0401"},
        // |c - 255| beyond the 64-bit range still takes its exact value modulo 256.
        {{kMax, kMin, kMin + 1},
         "N\n(9223372036854775807, -9223372036854775808, -9223372036854775807)",
         "#FF00FF",
         "#00FFFE"},
    };
    for (const Case& c : cases) {
        const NamedColour found = found_colour({c.rgb, "N"});
        EXPECT_EQ(cell_text(found), c.text);
        EXPECT_EQ(colour_text(found.fill, HexLetters::upper), c.bg) << c.text;
        EXPECT_EQ(colour_text(complement_ink(found), HexLetters::upper), c.fg) << c.text;
    }
    // The pieces a user copies: the name and the value as a card writes them.
    const NamedColour found = found_colour({{300, -5, 0}, "Hot\nred"});
    // A name may hold a line break, which is also what parts name and value in cell_text, so the
    // pieces are read from their own fields.
    EXPECT_EQ(found.name, "Hot\nred");
    EXPECT_EQ(value_text(found.value, ","), "300,-5,0");
}

// The entries follow the cells: 0 and 1 are the first rank by RGB and HSV, 2 and 3 the second.
// Both rows pick Near second, yet each must report the distance of its own formula.
TEST(KeyResultEx, TellsTheDistanceOfItsModeAndWhetherTheColourIsTheOneMatched) {
    const ColourIndex colors{{{255, 0, 0}, std::string("Red")},
                             {{250, 10, 10}, std::string("Near")},
                             {{0, 0, 255}, std::string("Blue")}};
    RecordingCells cells;
    main_p(
        "#FF0000", [&] { return colors; }, cells, kTwoRows);
    ASSERT_EQ(cells.nearness.size(), 6u);
    const ColourValue red{255, 0, 0};
    const ColourValue near{250, 10, 10};
    EXPECT_EQ(cells.nearness[0].distance, 0.0);
    EXPECT_TRUE(cells.nearness[0].same_colour);
    EXPECT_TRUE(cells.nearness[1].same_colour);
    EXPECT_EQ(cells.nearness[2].distance, rgb_color_dist(red, near));
    EXPECT_EQ(cells.nearness[3].distance, hsv_color_dist(red, near));
    for (std::size_t i = 2; i < 6; ++i) EXPECT_FALSE(cells.nearness[i].same_colour) << i;
}

// A number name is refused when the colour is built, before its text is made.
TEST(CellLook, RefusesNumberNames) { EXPECT_THROW(found_colour({{1, 2, 3}, 7.0}), Error); }

TEST(KeyResultEx, NamesTheCellByModeAndSlot) {
    const ColourIndex colors = red_neighbours();
    RecordingCells cells;
    // The third argument is a rank counted from 0, so 3 picks Pink, the farthest of the four in
    // both modes; the slot goes into the cell's name.
    key_result_ex({255, 0, 0}, colors, 3, Mode::hsv, 2, cells);
    key_result_ex({255, 0, 0}, colors, 3, Mode::rgb, 1, cells);
    EXPECT_EQ(cells.filled, (std::vector<Filled>{
                                {"hsv_output_2", "Pink\n(255, 128, 128)", "#FF8080", "#007F7F"},
                                {"rgb_output_1", "Pink\n(255, 128, 128)", "#FF8080", "#007F7F"},
                            }));
    // Rank 4 lies past the last of four colours, and the call throws without filling a cell.
    EXPECT_THROW(key_result_ex({255, 0, 0}, colors, 4, Mode::rgb, 3, cells), Error);
    EXPECT_EQ(cells.filled.size(), 2u);
}

}  // namespace
}  // namespace velquor
