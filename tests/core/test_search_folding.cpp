// A search by name finds a name whichever width and case it and the query are typed in.
#include <gtest/gtest.h>

#include "core/text/search_folding.h"

namespace velquor {
namespace {

TEST(SearchFolding, FullAndHalfWidthAndLetterCaseAlike) {
    const struct {
        const char* name;
        const char* query;
        bool found;
    } cases[] = {
        {"天青", "天青", true},
        {"雨过天青", "天青", true},
        {"天青", "天蓝", false},
        {"PB02 深（酞）蓝", "pb02", true},  // letter case
        {"ＰＢ０２ 深蓝", "PB02", true},    // a full-width name, a half-width query
        {"PB02 深蓝", "ＰＢ０２", true},    // and the other way round
        {"R10 红", "ｒ１０", true},
        {"藏青　色", "藏青 色", true},  // the ideographic space as a space
        {"1.5", "１.５", true},         // a name that is a number, shown as text
        {"1.5", "15", false},
        {"任何名称", "", true},    // an empty query shows every colour
        {"（甲）", "(甲)", true},  // full-width brackets
    };
    for (const auto& c : cases)
        EXPECT_EQ(name_contains(c.name, c.query), c.found) << c.name << " / " << c.query;
}

TEST(SearchFolding, BytesThatAreNotUtf8StayAsTheyAre) {
    const std::string broken = std::string("A\xff") + "Ｂ";
    EXPECT_EQ(search_folded(broken), std::string("a\xff") + "b");
}

}  // namespace
}  // namespace velquor
