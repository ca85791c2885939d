// The plain words beside a name: the family around the hue circle and the lightness.
#include <gtest/gtest.h>

#include "match/colour_words.h"

namespace velquor {
namespace {

// Checks the family and lightness words for greys and for colours around the hue circle. Pure
// yellow and pure blue share an HSL lightness of 50% but expect 浅 and 偏暗, so the lightness word
// cannot be taken from HSL.
TEST(ColourWords, FamilyAndLightness) {
    const struct {
        Colour8 colour;
        const char* words;
    } cases[] = {
        {{255, 255, 255}, "灰色 · 浅"},     {{0, 0, 0}, "灰色 · 深"},
        {{128, 128, 128}, "灰色 · 中等"},   {{70, 130, 180}, "天蓝色系 · 中等"},
        {{255, 0, 0}, "红色系 · 中等"},     {{255, 128, 0}, "橙色系 · 偏浅"},
        {{255, 255, 0}, "黄色系 · 浅"},     {{0, 128, 0}, "绿色系 · 中等"},
        {{0, 0, 255}, "蓝色系 · 偏暗"},     {{20, 30, 80}, "蓝色系 · 深"},
        {{128, 0, 128}, "紫红色系 · 偏暗"}, {{255, 192, 203}, "红色系 · 浅"},
        {{255, 0, 128}, "玫红色系 · 中等"}, {{0, 255, 255}, "青色系 · 浅"},
    };
    for (const auto& c : cases) EXPECT_EQ(colour_words(c.colour), c.words) << c.colour;
    EXPECT_EQ(family_name(0), "灰 · 白");
    EXPECT_EQ(family_name(1), "红");
    // Families run from 0, the greys, to 12; a number past them gives an empty name.
    EXPECT_TRUE(family_name(13).empty());
}

}  // namespace
}  // namespace velquor
