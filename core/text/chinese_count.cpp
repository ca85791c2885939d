/*
 * Joins a tens part and a ones part, after handling two and out-of-range counts.
 */
#include "core/text/chinese_count.h"

namespace velquor {

std::string chinese_count(int count) {
    static constexpr const char* digits[] = {"",   "一", "二", "三", "四",
                                             "五", "六", "七", "八", "九"};
    if (count < 1 || count > 99) return std::to_string(count);
    if (count == 2) return "两";
    const int tens = count / 10, ones = count % 10;
    std::string text;
    if (tens > 1) text += digits[tens];
    if (tens > 0) text += "十";
    // 20 gives "二十" because digits[0] is empty; 12 gives "十二".
    return text + digits[ones];
}

}  // namespace velquor
