// WCAG luminance and contrast, and the colour a cell draws its text in.
#include <gtest/gtest.h>

#include "app/controls/contrast.h"

namespace velquor::app {
namespace {

TEST(Contrast, LuminanceAndRatioMatchWcag) {
    struct Case {
        Colour8 a, b;
        double ratio;
    };
    // Ratios as the WCAG formula gives them (checked with an independent calculator).
    const Case cases[] = {
        {kBlack, kWhite, 21.0},
        {kWhite, kBlack, 21.0},
        {{128, 128, 128}, {128, 128, 128}, 1.0},
        {{119, 119, 119}, kWhite, 4.4781},  // #777777, just under 4.5:1 on white
        {{255, 0, 0}, kWhite, 3.9985},
        {{0, 0, 255}, kBlack, 2.4440},
        {{128, 128, 128}, {127, 127, 127}, 1.0138},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        EXPECT_NEAR(contrast_ratio(c.a, c.b), c.ratio, 5e-4);
    }
    EXPECT_DOUBLE_EQ(relative_luminance(kBlack), 0.0);
    EXPECT_DOUBLE_EQ(relative_luminance(kWhite), 1.0);
    // The linear segment below 0.04045: 10/255 / 12.92 for each component.
    EXPECT_NEAR(relative_luminance({10, 10, 10}), 10.0 / 255.0 / 12.92, 1e-12);
}

TEST(Contrast, TextColourKeepsTheComplementWhereItReadsElseBlackOrWhite) {
    struct Case {
        const char* what;
        Colour8 text, cell, drawn;
    };
    const Case cases[] = {
        {"white on black", kWhite, kBlack, kWhite},
        {"yellow on blue", {255, 255, 0}, {0, 0, 255}, {255, 255, 0}},
        {"complement of orange", {0, 179, 255}, {255, 76, 0}, kBlack},
        {"mid grey on mid grey", {127, 127, 127}, {128, 128, 128}, kBlack},
        {"grey on dark grey", {120, 120, 120}, {80, 80, 80}, kWhite},
        // On this red white wins narrowly (4.72:1 against 4.45:1).
        {"cyan on red", {33, 213, 231}, {222, 42, 24}, kWhite},
        {"light blue on blue", {100, 100, 255}, {40, 40, 200}, kWhite},
        // 高粱红's cyan complement reads at 3.1:1 only; white gives 5.7:1.
        {"cyan on sorghum red", {63, 211, 199}, {192, 44, 56}, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(legible_text_colour(c.text, c.cell), c.drawn);
    }
    // The threshold itself: a pair at 4.5:1 or above keeps its colour; bold 10 pt text is not
    // large enough for 3:1 to do.
    EXPECT_EQ(legible_text_colour({117, 117, 117}, kBlack), (Colour8{117, 117, 117}));  // 4.56:1
    EXPECT_EQ(legible_text_colour({116, 116, 116}, kBlack), kWhite);                    // 4.49:1
    EXPECT_EQ(legible_text_colour({90, 90, 90}, kBlack), kWhite);                       // 3.04:1
}

}  // namespace
}  // namespace velquor::app
