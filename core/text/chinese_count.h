// A count as Chinese text writes it before a measure word: "两个结果格", "六个结果格".
#pragma once

#include <string>

namespace velquor {

// 1 to 99 in Chinese numerals, with "两" for a count of two ("一", "两", "三", ..., "十二",
// "二十"); other counts in Arabic digits.
std::string chinese_count(int count);

}  // namespace velquor
