/*
 * Holds the HSV conversion and the two colour distances to exact doubles, then checks the inputs
 * they must refuse. Tables of literal cases go through to_hsv, hsv_color_dist and rgb_color_dist
 * and are compared with EXPECT_EQ, so a reordered sum or product that shifts the last bit fails a
 * test. The later tests cover the ends of the Component range and the values that must end in an
 * Error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "match/distance.h"

namespace velquor {
namespace {

constexpr Component kMin = std::numeric_limits<Component>::min();
constexpr Component kMax = std::numeric_limits<Component>::max();
constexpr Component k2p52 = Component{1} << 52;

TEST(ToHsv, ConvertsPrimariesGreysAndCardColours) {
    // Hue is a fraction of a full turn and wraps upwards: (255, 0, 1) gives -1/255/6, which
    // becomes 1 - 1/1530. Components outside 0 to 255 are not clamped, so (300, -5, 12) has s =
    // 305/300 and v = 300/255, both above 1.
    const struct {
        ColourValue rgb;
        double h, s, v;
    } cases[] = {
        {{255, 0, 0}, 0.0, 1.0, 1.0},
        {{0, 255, 0}, 1.0 / 3.0, 1.0, 1.0},
        {{0, 0, 255}, 2.0 / 3.0, 1.0, 1.0},
        {{128, 128, 128}, 0.0, 0.0, 128 / 255.0},
        {{0, 0, 0}, 0.0, 0.0, 0.0},
        {{-5, -5, -5}, 0.0, 0.0, -5 / 255.0},  // a grey never divides, even below zero
        {{255, 0, 1}, 0.9993464052287582, 1.0, 1.0},
        {{255, 1, 0}, 0.0006535947712418277, 1.0, 1.0},
        {{300, -5, 12}, 0.9907103825136612, 1.0166666666666666, 1.1764705882352942},
    };
    for (const auto& c : cases) {
        const Hsv hsv = to_hsv(c.rgb);
        EXPECT_EQ(hsv.h, c.h) << c.rgb[0] << "," << c.rgb[1] << "," << c.rgb[2];
        EXPECT_EQ(hsv.s, c.s) << c.rgb[0] << "," << c.rgb[1] << "," << c.rgb[2];
        EXPECT_EQ(hsv.v, c.v) << c.rgb[0] << "," << c.rgb[1] << "," << c.rgb[2];
    }
}

// Expected values come from an independent evaluation of the same operations in the same order
// (Python floats); they must agree to the last bit, in both argument orders.
TEST(ColourDistances, AreExactAndSymmetric) {
    // The HSV figure is a sum of squares with no root: greys 100 and 90 give (10/255)^2. Its hue
    // gap does not wrap, so the two near-reds on either side of hue 0 are almost 1 apart. The RGB
    // figure is a root of weighted squares, each weight growing with the average of its own
    // channel: black to (1, 0, 0) is sqrt(2.5 + 0.5/510).
    const struct {
        ColourValue a, b;
        double hsv, rgb;
    } cases[] = {
        {{100, 100, 100}, {90, 90, 90}, 0.0015378700499807745, 28.38806708709095},
        {{100, 100, 100}, {110, 110, 110}, 0.0015378700499807788, 28.491484796029024},
        {{255, 0, 1}, {255, 1, 0}, 0.9973873296595327, 2.236506379224912},
        {{128, 128, 128}, {255, 0, 0}, 1.2480430603613994, 363.8830088333984},
        {{128, 128, 128}, {0, 255, 255}, 1.4980430603613994, 368.47468585731514},
        {{0, 0, 0}, {255, 255, 255}, 1.0, 732.4317374335986},
        {{0, 0, 0}, {1, 0, 0}, 1.0000153787004997, 1.5814488269169074},
        {{0, 0, 0}, {0, 1, 0}, 1.1111264898116109, 1.871090695866147},
        {{0, 0, 0}, {0, 0, 1}, 1.4444598231449441, 1.225145049435724},
        {{300, -5, 12}, {-20, 7, 1000}, 7.643457358722138, 1648.4289656827682},
        {{-1500, 40, -900}, {-1000, 2000, -600}, 1428.0806402269945, 4598.228132746821},
        {{k2p52 - 1, k2p52 - 3, 7},
         {k2p52 - 5, 11, k2p52 - 2},
         0.44445970323350675,
         1.338303376705971e+22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a[0] << "," << c.a[1] << "," << c.a[2] << " to "
                                        << c.b[0] << "," << c.b[1] << "," << c.b[2]);
        EXPECT_EQ(hsv_color_dist(c.a, c.b), c.hsv);
        EXPECT_EQ(hsv_color_dist(c.b, c.a), c.hsv);
        EXPECT_EQ(rgb_color_dist(c.a, c.b), c.rgb);
        EXPECT_EQ(rgb_color_dist(c.b, c.a), c.rgb);
    }
}

TEST(ColourDistances, StayFiniteForExtremeComponents) {
    // kMax - kMin does not fit in a Component, so the difference has to be taken in floating
    // point.
    const ColourValue a{kMax, kMin, 0};
    const ColourValue b{kMin, kMax, kMax};
    EXPECT_TRUE(std::isfinite(rgb_color_dist(a, b)));
    EXPECT_TRUE(std::isfinite(hsv_color_dist(a, b)));
    EXPECT_EQ(rgb_color_dist(a, a), 0.0);
}

TEST(ColourDistances, RefuseValuesOfOtherThanThreeComponents) {
    const ColourValue good{1, 2, 3};
    // Each wrong length is tried on either side, since a check of one argument alone would let the
    // other through.
    for (const ColourValue& bad : {ColourValue{}, ColourValue{1, 2}, ColourValue{1, 2, 3, 4}}) {
        SCOPED_TRACE(bad.size());
        EXPECT_THROW(to_hsv(bad), Error);
        EXPECT_THROW(hsv_color_dist(good, bad), Error);
        EXPECT_THROW(hsv_color_dist(bad, good), Error);
        EXPECT_THROW(rgb_color_dist(good, bad), Error);
        EXPECT_THROW(rgb_color_dist(bad, good), Error);
    }
}

TEST(ColourDistances, RefuseAHueDivisionByZero) {
    // The largest component is 0 and the smallest is negative, so the value is no grey and the
    // conversion divides by 0. The zero sits in red, green and blue in turn; the RGB distance has
    // no such division.
    for (const ColourValue& bad :
         {ColourValue{0, -1, -5}, ColourValue{-3, 0, -7}, ColourValue{-1, -1, 0}}) {
        EXPECT_THROW(to_hsv(bad), Error);
        EXPECT_THROW(hsv_color_dist(ColourValue{1, 2, 3}, bad), Error);
        EXPECT_NO_THROW(rgb_color_dist(ColourValue{1, 2, 3}, bad));
    }
}

TEST(ColourDistances, RefuseANegativeSumUnderTheRoot) {
    // The red weight is 2.5 - 1500 / 510 < 0 and only red differs.
    EXPECT_THROW(rgb_color_dist(ColourValue{-2000, 0, 0}, ColourValue{-1000, 0, 0}), Error);
    // Blue averages -1500 here, so its weight is 1.5 - 1500/510, about -1.44.
    EXPECT_THROW(rgb_color_dist(ColourValue{0, 0, -2000}, ColourValue{0, 0, -1000}), Error);
    // A negative weight outweighed by the other channels is no failure.
    EXPECT_GT(rgb_color_dist(ColourValue{-2000, 0, 0}, ColourValue{-1999, 500, 0}), 0.0);
}

}  // namespace
}  // namespace velquor
