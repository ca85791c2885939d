// Plain words for how a colour looks, beside its name wherever one is shown or spoken: its family
// as the card view groups colours, and its lightness. Many users who ask a picker for a name
// cannot tell hues apart, and a poetic name such as 云山蓝 does not place the colour for them.
#pragma once

#include <string>
#include <string_view>

#include "core/colour8.h"

namespace velquor {

// The family's name, as the card view names it: "灰 · 白" for the greys, then "红", "橙", "黄",
// "黄绿", "绿", "青绿", "青", "天蓝", "蓝", "紫", "紫红", "玫红" around the hue circle (UTF-8).
std::string_view family_name(int family);

// "蓝色系 · 偏暗", "灰色 · 浅": the family, then the lightness by CIELAB L: from 80 "浅", from 60
// "偏浅", from 40 "中等", from 20 "偏暗", below that "深".
std::string colour_words(Colour8 colour);

}  // namespace velquor
