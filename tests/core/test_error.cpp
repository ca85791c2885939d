// The exception's data and the quoting of a user's text in messages.
#include <gtest/gtest.h>

#include <string>

#include "core/error.h"

namespace velquor {
namespace {

// Counts whole pieces, not bytes: repeated("红", 100) is 100 characters but 300 bytes, so the cases
// below can state lengths in characters.
std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// The ellipsis comes on top of the sixty characters, so sixty come back whole and sixty-one lose
// just the last.
TEST(QuotedValue, KeepsShortTextsAndCutsLongOnesAtSixtyCharacters) {
    const struct {
        const char* what;
        std::string text;
        std::string quoted;
    } cases[] = {
        {"empty", "", ""},
        {"short", "255,0,0", "255,0,0"},
        {"exactly sixty", repeated("a", 60), repeated("a", 60)},
        {"sixty-one", repeated("a", 61), repeated("a", 60) + "…"},
        // Characters, not bytes: three bytes each, never cut inside one.
        {"Chinese", repeated("红", 100), repeated("红", 60) + "…"},
        {"four-byte characters", repeated("😀", 61), repeated("😀", 60) + "…"},
        {"NUL inside", std::string("12\0,3", 5), "12\\0,3"},
        {"controls", "a\nb\tc\x01\x7f", "a\\nb\\tc\\x01\\x7F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(quoted_value(c.text), c.quoted);
    }
}

TEST(QuotedValue, HugeOrMalformedTextsStayShort) {
    const std::string huge(100'000'000, '7');
    EXPECT_EQ(quoted_value(huge), repeated("7", 60) + "…");
    // Bytes that continue no character are counted one by one, not swallowed unbounded.
    const std::string stray(1'000'000, '\x80');
    // An upper bound: at most four bytes for each of sixty characters, plus the three bytes of the
    // UTF-8 ellipsis, 243 in all.
    EXPECT_LE(quoted_value(stray).size(), 4u * 60 + 3);
    const std::string nuls(1'000'000, '\0');
    // An escape counts as one character towards the limit: sixty NULs are kept, taking 120 bytes,
    // not thirty.
    EXPECT_EQ(quoted_value(nuls), repeated("\\0", 60) + "…");
}

TEST(Error, CarriesItsFaultAndDetailsThroughANewMessage) {
    FaultDetails details;
    details.row = 4;
    details.column = 2;
    details.value = "1,2,x";
    const Error cause(Fault::value_not_integer, "\"x\" is not a whole number", details);
    // Fault and details come from the cause, but the message is the second argument alone, so the
    // caller joins in the cause's own words.
    const Error wrapped(cause, std::string("card \"c.xlsx\": ") + cause.what());
    EXPECT_EQ(wrapped.fault(), Fault::value_not_integer);
    EXPECT_EQ(wrapped.details().row, 4u);
    EXPECT_EQ(wrapped.details().column, 2u);
    EXPECT_EQ(wrapped.details().value, "1,2,x");
    EXPECT_STREQ(wrapped.what(), "card \"c.xlsx\": \"x\" is not a whole number");

    // An error built from a message alone has the unspecified fault and no row.
    const Error plain("something failed");
    EXPECT_EQ(plain.fault(), Fault::unspecified);
    EXPECT_FALSE(plain.details().row.has_value());
}

}  // namespace
}  // namespace velquor
