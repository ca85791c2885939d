/*
 * Runs tables of texts through two readers: parse_decimal_number, which gives a double, and
 * parse_component, which gives a 64-bit integer. Both return an optional that is empty when the
 * text has the wrong form, and both take blanks around the number and digits of several scripts,
 * while full-width signs are refused. They differ on size: a decimal too large for a double gives
 * an empty result, but an integer beyond 64 bits throws Error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/text/number_parsing.h"

namespace velquor {
namespace {

using namespace std::string_literals;

struct Accepted {
    std::string text;
    double value;
};

// Values are compared exactly, not within a tolerance, so a result one rounding step away fails. A
// zero mantissa wins over any exponent: "0e99999999999999999999" is 0, though
// "1e99999999999999999999" is refused below.
TEST(ParseDecimalNumber, AcceptsSignsFractionsExponentsUnicodeDigitsAndBlanks) {
    const Accepted cases[] = {
        {"12.9", 12.9},
        {"-1", -1},
        {"+5", 5},
        {"1e2", 100},
        {"1E+2", 100},
        {"25e-1", 2.5},
        {".5", 0.5},
        {"1.", 1},
        {"1.e1", 10},
        {"00012", 12},
        {"0.1", 0.1},  // correctly rounded
        {"0.30000000000000000000000000000000000001", 0.3},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {"1e-400", 0.0},  // underflow reads as zero
        {"0.000000000000000000000000000000000000000001e-300", 0.0},
        {"0e99999999999999999999", 0.0},
        {" 7 ", 7},
        {"\t\n\v\f\r\x1c\x1d\x1e\x1f 7", 7},
        {"\u3000\u00a0\u1680\u2000\u200a\u2028\u2029\u202f\u205f\u0085"
         "7\u3000",
         7},
        {"２５５", 255},  // full-width digits
        {"１２.５", 12.5},
        {"١٢٣", 123},       // Arabic-Indic
        {"۴۲", 42},         // extended Arabic-Indic
        {"५", 5},           // Devanagari
        {"\U0001D7D7", 9},  // mathematical bold nine, four UTF-8 bytes
        {"1e２", 100},      // exponent digits of any script
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        const auto parsed = parse_decimal_number(text);
        // Reading an empty optional is undefined, so this must be an ASSERT: it leaves the test
        // before the dereference.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, value);
    }
}

TEST(ParseDecimalNumber, KeepsTheSignOfZero) {
    for (const char* text : {"-0", "-0.0", "-1e-400"}) {
        SCOPED_TRACE(text);
        const auto parsed = parse_decimal_number(text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, 0.0);
        // Needed besides the comparison above, since -0.0 == 0.0 holds. "-1e-400" underflows to
        // zero and must still keep its minus.
        EXPECT_TRUE(std::signbit(*parsed));
    }
}

TEST(ParseDecimalNumber, RejectsWhatIsNotAFiniteDecimalNumber) {
    // Held as std::string because a C string would end at the NUL: "5\0"s has two bytes, and the
    // second makes it invalid.
    const std::string cases[] = {
        "",
        " ",
        "\u3000",
        "+",
        "-",
        ".",
        "-.",
        "e5",
        "1e",
        "1e+",
        "1e-",
        "+-1",
        "--1",
        "- 1",
        "1 2",
        "1.2.3",
        "1_0",
        "0x10",
        "0b1",
        "inf",
        "-inf",
        "Infinity",
        "nan",
        "NaN",
        "1e999",
        "-1e999",
        "1e99999999999999999999",
        "12a",
        "abc",
        "1．5",          // full-width point
        "−5",            // U+2212 minus sign
        "－5",           // full-width hyphen-minus
        "＋5",           // full-width plus
        "²",             // superscript two is a digit of no number
        "5\0"s,          // a NUL after the number
        "\xff",          // not UTF-8
        "\xc0\xb5",      // overlong "5"
        "\xed\xa0\x80",  // a surrogate
        "\xef\xbc",      // truncated full-width digit
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parse_decimal_number(text).has_value());
    }
}

TEST(ParseComponent, AcceptsSignedIntegersOfAnyScriptWithBlanksAround) {
    const struct {
        std::string text;
        std::int64_t value;
    } cases[] = {
        {"0", 0},
        {"-0", 0},
        {"007", 7},
        {"-5", -5},
        {"+5", 5},
        {" 300 ", 300},
        {"\u3000255\t", 255},
        {"２５５", 255},
        {"-٣٠٠", -300},
        {"00000000000000000000000000042", 42},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        // An optional equals a plain value only when it holds one, so this single check also fails
        // on an empty result.
        EXPECT_EQ(parse_component(text), value);
    }
}

// Form is judged before size: "99999999999999999999x" is past the 64-bit range, yet its trailing
// letter makes the result empty instead of causing a throw.
TEST(ParseComponent, RejectsWhatIsNotAnInteger) {
    const std::string cases[] = {
        "",
        " ",
        "+",
        "-",
        "1.0",
        "1.",
        ".5",
        "1e2",
        "1_0",
        "0x10",
        "1 0",
        "- 5",
        "+-5",
        "--5",
        "a",
        "(5)",
        "5，",
        "5,",
        "−5",   // U+2212 minus sign
        "－5",  // full-width hyphen-minus
        "＋5",  // full-width plus
        "²",
        "99999999999999999999x",  // not an integer at all, however large
        "\xff",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parse_component(text).has_value());
    }
}

// The first two texts lie just one step outside the range whose ends, 9223372036854775807 and
// -9223372036854775808, are accepted above. The last shows that blanks and full-width digits reach
// the same range check.
TEST(ParseComponent, ThrowsBeyondTheSixtyFourBitRange) {
    for (const char* text :
         {"9223372036854775808", "-9223372036854775809", "99999999999999999999999999",
          " １００００００００００００００００００００ "}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(parse_component(text), Error);
    }
    // The loop above already demands the throw for this text; catching it here gives access to the
    // message, which must say "out of range".
    try {
        parse_component("9223372036854775808");
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("out of range"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace velquor
