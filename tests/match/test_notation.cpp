/*
 * Checks the conversion between colour components and #RRGGBB text in both directions. RGB_to_Hex
 * takes whole or real numbers of any finite size and reduces each to one byte, while Hex_to_RGB is
 * strict about its six digits. The last test runs both over the full set of 8-bit colours to show
 * that reading undoes writing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "match/notation.h"

namespace velquor {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(RgbToHex, TruncatesAndWrapsRealComponents) {
    // Each real is cut towards zero, loses its sign and keeps its low byte: -20 gives 14, and 1000
    // = 3 * 256 + 232 gives E8. From 2^60 on, neighbouring doubles are at least 256 apart, so the
    // byte is 00.
    const struct {
        double r, g, b;
        const char* hex;
    } cases[] = {
        {0, 0, 0, "#000000"},
        {255, 255, 255, "#FFFFFF"},
        {255, 76, 0, "#FF4C00"},
        {300, -5, 12.9, "#2C050C"},
        {256, 511, 512, "#00FF00"},
        {1000, -20, 15, "#E8140F"},
        {-0.5, -12.9, 0.999, "#000C00"},
        {-0.0, 10.5, 171, "#000AAB"},
        {2251799813685249.5, 0, 0, "#010000"},          // 2^51 + 1.5 truncates to 2^51 + 1
        {576460752303423488.0 + 128, 0, 0, "#800000"},  // 2^59 + 128
        {1152921504606846976.0, -1152921504606846976.0, 0, "#000000"},  // +-2^60
        {1e20, -1e300, std::numeric_limits<double>::max(), "#000000"},  // beyond 64 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(RGB_to_Hex(c.r, c.g, c.b), c.hex);
    }
}

TEST(RgbToHex, WrapsEverySixtyFourBitInteger) {
    constexpr auto kMin = std::numeric_limits<Component>::min();
    constexpr auto kMax = std::numeric_limits<Component>::max();
    EXPECT_EQ(RGB_to_Hex(Component{300}, Component{-5}, Component{12}), "#2C050C");
    // The magnitude of kMin, 2^63, does not fit in a Component. kMax must give FF: passed through
    // a double it would round to 2^63 and give 00.
    EXPECT_EQ(RGB_to_Hex(kMin, kMax, Component{-256}), "#00FF00");
    EXPECT_EQ(RGB_to_Hex(kMin + 1, Component{-1}, Component{-255}), "#FF01FF");
}

TEST(RgbToHex, RefusesComponentsThatAreNotFinite) {
    for (double bad : {kNaN, kInf, -kInf}) {
        EXPECT_THROW(RGB_to_Hex(bad, 0, 0), Error);
        EXPECT_THROW(RGB_to_Hex(0, bad, 0), Error);
        EXPECT_THROW(RGB_to_Hex(0, 0, bad), Error);
    }
}

TEST(HexToRgb, ReadsEitherCaseAfterAnyNumberOfHashes) {
    // Leading hashes are skipped, the next six digits are read and what follows them is ignored.
    const struct {
        const char* text;
        Colour8 rgb;
    } cases[] = {
        {"#a0b1c2", {160, 177, 194}}, {"#A0B1C2", {160, 177, 194}},
        {"a0b1c2", {160, 177, 194}},  {"##FF0000", {255, 0, 0}},
        {"#000000", {0, 0, 0}},       {"#00fF0a and more", {0, 255, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Hex_to_RGB(c.text), c.rgb);
    }
}

TEST(HexToRgb, RefusesAPairThatIsNotTwoHexadecimalDigits) {
    // Signs, blanks and 0x are listed because common number parsers accept them; here both
    // characters of a pair must be hexadecimal digits.
    for (const char* text : {"", "#", "###", "#12345", "#12345G", "#-12345", "#+12345", " 123456",
                             "#0x1234", "#1 2345", "#12 345", "#ＦＦ0000"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Hex_to_RGB(text), Error);
    }
}

TEST(HexToRgb, RoundTripsEveryTriple) {
    int failures = 0;
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b) {
                const std::string hex = RGB_to_Hex(Component{r}, Component{g}, Component{b});
                if (Hex_to_RGB(hex) == Colour8{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)} &&
                    RGB_to_Hex(double(r), double(g), double(b)) == hex)
                    continue;
                ADD_FAILURE() << hex << " from (" << r << ", " << g << ", " << b << ")";
                // Leaves the whole test after ten mismatches, as 2^24 triples could otherwise
                // flood the output.
                if (++failures == 10) return;
            }
}

}  // namespace
}  // namespace velquor
