// Colour values of any length and the colour index's own storage of values and names.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "match/colour.h"

namespace velquor {
namespace {

std::vector<Component> components_of(const ColourValue& value) {
    return {value.begin(), value.end()};
}

// Up to three components stay inline, more move to a block of their own that grows: each length
// must survive copies, moves and comparison alike.
TEST(ColourValue, EveryLengthCopiesMovesAndCompares) {
    for (std::size_t length : {0, 1, 3, 4, 5, 8, 9, 17}) {
        SCOPED_TRACE(length);
        ColourValue value;
        std::vector<Component> expected;
        for (std::size_t i = 0; i < length; ++i) {
            value.push_back(static_cast<Component>(i * 1000003) - 7);
            expected.push_back(static_cast<Component>(i * 1000003) - 7);
        }
        ASSERT_EQ(value.size(), length);
        EXPECT_EQ(components_of(value), expected);

        ColourValue copy = value;
        EXPECT_EQ(copy, value);
        ColourValue moved = std::move(copy);
        EXPECT_EQ(components_of(moved), expected);
        copy = moved;  // assigned after the move
        EXPECT_EQ(copy, value);
        ColourValue longer = value;
        longer.push_back(1);
        EXPECT_FALSE(longer == value);
        longer = std::move(moved);
        EXPECT_EQ(longer, value);
    }
    EXPECT_FALSE((ColourValue{1, 2, 3}) == (ColourValue{1, 2, 4}));
    EXPECT_FALSE((ColourValue{1, 2, 3}) == (ColourValue{1, 2}));
}

// Names of both kinds come back as given, from a copy of the index too; a renamed entry shows
// its new name.
TEST(ColourIndex, KeepsNamesOfBothKinds) {
    ColourIndex index{{{1, 2, 3}, "红"}, {{4, 5, 6}, 7.5}, {{7, 8, 9}, ""}};
    index.push_back({{1, 2, 3, 4}, std::string("four\0parts", 10)});
    index.set_name(0, index.keep_name(-0.0));

    const ColourIndex copy = index;
    for (const ColourIndex* each : {&std::as_const(index), &copy}) {
        ASSERT_EQ(each->size(), 4u);
        EXPECT_EQ(to_name((*each)[0].name), Name(-0.0));
        EXPECT_TRUE(each->has_number_name(0));
        EXPECT_EQ(to_name((*each)[1].name), Name(7.5));
        EXPECT_EQ(to_name((*each)[2].name), Name(""));
        EXPECT_FALSE(each->has_number_name(2));
        EXPECT_EQ(to_name(each->back().name), Name(std::string("four\0parts", 10)));
        EXPECT_EQ(each->back().rgb, (ColourValue{1, 2, 3, 4}));
    }
}

}  // namespace
}  // namespace velquor
