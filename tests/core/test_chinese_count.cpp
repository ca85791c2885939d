/*
 * Checks chinese_count on samples: Chinese numerals from 1 to 99, with 两 instead of 二 for 2 alone,
 * and plain digits for 0 and 100.
 */
#include <gtest/gtest.h>

#include "core/text/chinese_count.h"

namespace velquor {
namespace {

TEST(ChineseCount, CountsBeforeAMeasureWord) {
    const struct {
        int count;
        const char* text;
    } cases[] = {{1, "一"},    {2, "两"},    {3, "三"},      {6, "六"}, {9, "九"},   {10, "十"},
                 {12, "十二"}, {20, "二十"}, {99, "九十九"}, {0, "0"},  {100, "100"}};
    for (const auto& c : cases) EXPECT_EQ(chinese_count(c.count), c.text) << c.count;
}

}  // namespace
}  // namespace velquor
