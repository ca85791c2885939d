// The verdict under the result rows: whether the card holds a colour close to the one matched,
// said by the nearest card colour to the eye (the ΔE row's first).
#pragma once

#include <string>

namespace velquor {

// Below ΔE 5 (as shown, to one decimal) "最接近：蝶翅蓝 · ΔE 2.9 · 相近"; from 5 on
// "此色卡中没有相近的颜色：最接近的潮蓝也有 ΔE 7.8（有差异）". UTF-8.
std::string verdict_text(const std::string& nearest_name, double delta_e);

// Another card's colour at least 1 ΔE nearer than this card's nearest:
// "日本传统颜色的「藍鼠」更近：ΔE 1.2". UTF-8.
std::string closer_elsewhere_text(const std::string& card, const std::string& name, double delta_e);

// Whether a colour of another card at `elsewhere` is worth saying beside this card's nearest at
// `here`: at least 1 ΔE nearer, as both are shown to one decimal.
bool worth_saying(double elsewhere, double here);

// Where the card has no colour the screen can show.
inline constexpr char kNoScreenColourVerdict[] = "此色卡中没有能在屏幕上显示的颜色，无法按人眼比较";

}  // namespace velquor
