// The card view's layout as pure functions: which family a colour falls in (greys, the wrap of
// the hue circle at red, the edges between families) and the order greys first, then each family
// from light to dark, equal colours in the card's order.
#include <gtest/gtest.h>

#include <vector>

#include "match/hue_families.h"

namespace velquor {
namespace {

TEST(HueFamily, GreysAndTheTwelveFamiliesAroundTheCircle) {
    const struct {
        Colour8 colour;
        int family;
        const char* what;
    } cases[] = {
        {{0, 0, 0}, kGreyFamily, "black"},
        {{255, 255, 255}, kGreyFamily, "white"},
        {{128, 128, 128}, kGreyFamily, "mid grey"},
        {{130, 128, 115}, kGreyFamily, "a grey with a tint of 15"},
        {{130, 128, 114}, 3, "a tint of 16 is a colour: yellow"},
        {{255, 0, 0}, 1, "red"},
        {{255, 0, 10}, 1, "red just below 360 degrees"},
        {{255, 10, 0}, 1, "red just above 0 degrees"},
        {{255, 0, 60}, 1, "345.9 degrees: still red's"},
        {{255, 0, 70}, 12, "343.5 degrees: rose"},
        {{255, 128, 0}, 2, "orange"},
        {{255, 255, 0}, 3, "yellow"},
        {{128, 255, 0}, 4, "yellow-green"},
        {{0, 255, 0}, 5, "green"},
        {{0, 255, 128}, 6, "spring green"},
        {{0, 255, 255}, 7, "cyan"},
        {{0, 128, 255}, 8, "azure"},
        {{0, 0, 255}, 9, "blue"},
        {{128, 0, 255}, 10, "violet"},
        {{255, 0, 255}, 11, "magenta"},
        {{70, 130, 180}, 8, "steel blue, 207 degrees"},
    };
    for (const auto& c : cases) EXPECT_EQ(hue_family(c.colour), c.family) << c.what;
}

TEST(FamilyOrder, GreysFirstThenEachFamilyFromLightToDarkEqualOnesInCardOrder) {
    const std::vector<Colour8> card = {
        {139, 0, 0},      // 0: dark red
        {255, 255, 255},  // 1: white
        {0, 0, 255},      // 2: blue
        {255, 128, 128},  // 3: light red
        {0, 0, 0},        // 4: black
        {255, 0, 0},      // 5: red
        {0, 0, 255},      // 6: blue again, after the first
        {255, 0, 10},     // 7: red across the wrap, a hair darker than pure red
    };
    const std::vector<std::size_t> want = {1, 4, 3, 7, 5, 0, 2, 6};
    EXPECT_EQ(family_order(card).order, want);
    EXPECT_EQ(family_order(card).families, (std::vector<int>{1, 0, 9, 1, 0, 1, 9, 1}));
    EXPECT_TRUE(family_order({}).order.empty());
}

}  // namespace
}  // namespace velquor
