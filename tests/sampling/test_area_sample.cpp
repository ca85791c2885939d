// The sample of a square: its mean in linear light, its spread and what the loupe says of it.
#include <gtest/gtest.h>

#include <vector>

#include "match/closeness.h"
#include "sampling/area_sample.h"

namespace velquor {
namespace {

std::vector<Colour8> checkerboard(Colour8 first, Colour8 second, int side) {
    std::vector<Colour8> pixels;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) pixels.push_back((x + y) % 2 == 0 ? first : second);
    return pixels;
}

TEST(AreaSample, SidesStepWithinTheirList) {
    struct Case {
        int side, steps, want;
    };
    for (const Case& c : {Case{1, 1, 3}, Case{3, 1, 5}, Case{9, 1, 15}, Case{15, 1, 15},
                          Case{15, -1, 9}, Case{1, -1, 1}, Case{1, 9, 15}, Case{15, -9, 1}}) {
        SCOPED_TRACE(testing::Message() << c.side << " by " << c.steps);
        EXPECT_EQ(sample_side_after(c.side, c.steps), c.want);
    }
}

TEST(AreaSample, UniformPatchIsItsColourWithNoSpread) {
    for (const Colour8 colour : {Colour8{0, 0, 0}, Colour8{70, 130, 180}, Colour8{255, 255, 255}}) {
        for (const int side : kSampleSides) {
            const std::vector<Colour8> pixels(static_cast<std::size_t>(side * side), colour);
            const AreaSample sample = sample_area(pixels, side);
            EXPECT_EQ(sample.mean, colour) << side;
            EXPECT_EQ(sample.spread, 0) << side;
        }
    }
}

// Black and white in equal parts blur to half the light: 188, not the 128 of averaging the
// encoded values.
TEST(AreaSample, MeanIsTakenInLinearLight) {
    const std::vector<Colour8> halves = {{0, 0, 0}, {255, 255, 255}};
    EXPECT_EQ(sample_area(halves, 3).mean, (Colour8{188, 188, 188}));
    // Each component on its own: red and blue halves give half-light magenta, not a grey.
    const std::vector<Colour8> red_blue = {{255, 0, 0}, {0, 0, 255}};
    EXPECT_EQ(sample_area(red_blue, 3).mean, (Colour8{188, 0, 188}));
}

TEST(AreaSample, CheckerboardIsUnevenAndSaysSo) {
    const Colour8 first{200, 60, 40}, second{40, 90, 200};
    const AreaSample sample = sample_area(checkerboard(first, second, 5), 5);
    // 13 of the first, 12 of the second: the rank of the 90th percentile falls in the group
    // farther from the mean.
    const double far = std::max(ciede2000(first, sample.mean), ciede2000(second, sample.mean));
    EXPECT_DOUBLE_EQ(sample.spread, far);
    EXPECT_EQ(evenness(sample.spread), Evenness::uneven);
    EXPECT_NE(sample_text(sample).find("不均匀"), std::string::npos);
    EXPECT_NE(sample_text(sample).find("建议缩小取样"), std::string::npos);
}

// A few specks (dust on the fabric) leave the surface even; one pixel past a tenth of the square
// and they are the surface's spread.
TEST(AreaSample, SpreadIsTheNinetiethPercentile) {
    const Colour8 grey{128, 128, 128}, speck{255, 0, 0};
    for (const int specks : {22, 23}) {
        std::vector<Colour8> pixels(225, grey);
        std::fill_n(pixels.begin(), specks, speck);
        const AreaSample sample = sample_area(pixels, 15);
        const double speck_difference = ciede2000(speck, sample.mean);
        if (specks == 22)
            EXPECT_DOUBLE_EQ(sample.spread, ciede2000(grey, sample.mean));
        else
            EXPECT_DOUBLE_EQ(sample.spread, speck_difference);
    }
}

TEST(AreaSample, WordsFollowTheSpreadAsShown) {
    struct Case {
        double spread;
        const char* text;
    };
    for (const Case& c : {Case{0, "5×5 · 均匀（ΔE 0.0）"}, Case{1.94, "5×5 · 均匀（ΔE 1.9）"},
                          Case{1.95, "5×5 · 有纹理（ΔE 2.0）"}, Case{3.6, "5×5 · 有纹理（ΔE 3.6）"},
                          Case{4.95, "5×5 · 不均匀（ΔE 5.0），建议缩小取样"},
                          Case{9.2, "5×5 · 不均匀（ΔE 9.2），建议缩小取样"}}) {
        EXPECT_EQ(sample_text({5, {}, c.spread}), c.text);
    }
    // The pixel alone has no spread to speak of: the line says how to take more.
    EXPECT_EQ(sample_text({1, {}, 0}).find("均匀"), std::string::npos);
}

TEST(AreaSample, NoPixelsIsAnError) { EXPECT_ANY_THROW(sample_area({}, 3)); }

}  // namespace
}  // namespace velquor
