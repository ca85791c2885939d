// The name the eyedropper's loupe shows is the first RGB result of "确定" for the same colour and
// card, on each built-in card; where that run would fill no first cell, the loupe shows none.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cards/card_loader.h"
#include "match/closeness.h"
#include "match/match_run.h"
#include "match/nearest_name.h"

namespace velquor {
namespace {

// Checks nearest_name against a whole main_p run, then on small indexes built in place, then with
// other cards to compare. FirstDeltaECell takes the place of the result table: main_p passes it
// what it finds, and it keeps the colour of slot 1 in the de2000 mode. The first test holds that
// name and fill against what nearest_name gives for the same card. The later tests call
// nearest_name directly and read the optional, the name's text and the elsewhere sentence.
class FirstDeltaECell : public ResultCells {
  public:
    void fill(Mode mode, int slot, const NamedColour& found, const Nearness&) override {
        if (mode == Mode::de2000 && slot == 1) first = found;
    }
    // An empty cell leaves first as it was constructed.
    void fill_none(Mode, int) override {}
    NamedColour first;
};

TEST(NearestName, IsTheFirstResultOfTheDeltaERowOnEachBuiltInCard) {
    const Colour8 colours[] = {
        {0, 0, 0},      {255, 255, 255}, {255, 0, 0},     {0, 255, 0},   {0, 0, 255},
        {70, 130, 180}, {200, 100, 50},  {128, 128, 128}, {17, 99, 201}, {250, 235, 215},
    };
    int cards = 0;
    for (const auto& file : std::filesystem::directory_iterator(VELQUOR_SOURCE_DIR "/bin")) {
        if (file.path().extension() != ".xlsx") continue;
        ++cards;
        const std::string path = file.path().string();
        const ColourIndex index = cards::load_card(path);
        const ScreenColours screen = screen_colours(index);
        for (const Colour8 colour : colours) {
            SCOPED_TRACE(path + " " + colour_text(colour, HexLetters::upper));
            // A new collector for each colour, so a result of the colour before cannot pass for
            // this one.
            FirstDeltaECell cells;
            // main_p takes the colour as text and the card as a function that loads it, so this
            // run works on its own load of the card, apart from the index given to nearest_name
            // below.
            main_p(
                colour_text(colour, HexLetters::upper), [&] { return cards::load_card(path); },
                cells);
            const auto name = nearest_name(colour, index, screen);
            ASSERT_TRUE(name.has_value());
            EXPECT_EQ(name->name, cells.first.name);
            EXPECT_EQ(name->colour, cells.first.fill);
            // The difference is worked out again from the returned colour, which ties delta_e to
            // that colour and not just to the name.
            EXPECT_DOUBLE_EQ(name->delta_e, ciede2000(colour, name->colour));
        }
    }
    EXPECT_EQ(cards, 3);
}

TEST(NearestName, NoneWhereTheCardHasNoScreenColourAndANumberNameAsWritten) {
    const ColourIndex empty;
    EXPECT_FALSE(nearest_name({1, 2, 3}, empty, screen_colours(empty)).has_value());
    // Neither entry is a screen colour: 300 is beyond 255, and the other has four components.
    const ColourIndex off_screen{{{300, 2, 3}, "Hot"}, {{1, 2, 3, 4}, "四"}};
    EXPECT_FALSE(nearest_name({1, 2, 3}, off_screen, screen_colours(off_screen)).has_value());

    // The first entry's name is the number 7.0, expected as "7" without a decimal part. Its colour
    // equals the query, so the difference is exactly 0.
    const ColourIndex number_named{{{1, 2, 3}, 7.0}, {{200, 2, 3}, "Red"}};
    const auto name = nearest_name({1, 2, 3}, number_named, screen_colours(number_named));
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(name->name, "7");
    EXPECT_EQ(name->colour, (Colour8{1, 2, 3}));
    EXPECT_EQ(name->delta_e, 0.0);
}

// Where another card holds a colour at least 1 ΔE nearer, the name says so, as the verdict does.
TEST(NearestName, SaysWhereAnotherCardHoldsANearerColour) {
    const ColourIndex chinese = cards::load_card(VELQUOR_SOURCE_DIR "/bin/中国传统颜色.xlsx");
    const ColourIndex japanese = cards::load_card(VELQUOR_SOURCE_DIR "/bin/日本传统颜色.xlsx");
    const ScreenColours chinese_screen = screen_colours(chinese);
    const ScreenColours japanese_screen = screen_colours(japanese);
    // The list points at the index and screen colours above, which must outlive the calls. The
    // second card has null pointers and just an error text, so nearest_name has to pass over it
    // and still compare the first.
    const std::vector<ComparedCard> others{{"日本传统颜色", &japanese, &japanese_screen, ""},
                                           {"读不出", nullptr, nullptr, "找不到色卡文件"}};
    const auto olive = nearest_name({128, 128, 0}, chinese, chinese_screen, others);
    ASSERT_TRUE(olive.has_value());
    EXPECT_EQ(olive->elsewhere, "日本传统颜色的「苔」更近：ΔE 5.1");
    // Another card adds the elsewhere sentence; the name itself still comes from the card in use.
    EXPECT_EQ(olive->name, nearest_name({128, 128, 0}, chinese, chinese_screen)->name);
    // 70, 130, 180: 中国传统颜色's 潮蓝 (ΔE 2.9) is nearer than anything of 日本传统颜色.
    const auto steel = nearest_name({70, 130, 180}, chinese, chinese_screen, others);
    ASSERT_TRUE(steel.has_value());
    EXPECT_TRUE(steel->elsewhere.empty()) << steel->elsewhere;
}

}  // namespace
}  // namespace velquor
