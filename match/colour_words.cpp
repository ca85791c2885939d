/*
 * Describes a colour by looking up its hue family's name and adding a word for its unrounded
 * CIELAB lightness.
 */
#include "match/colour_words.h"

#include <array>

#include "match/closeness.h"
#include "match/hue_families.h"

namespace velquor {
namespace {

constexpr std::array<std::string_view, kHueFamilies + 1> kFamilyNames{
    "灰 · 白", "红", "橙", "黄", "黄绿", "绿", "青绿", "青", "天蓝", "蓝", "紫", "紫红", "玫红"};

std::string_view lightness_word(double L) {
    if (L >= 80) return "浅";
    if (L >= 60) return "偏浅";
    if (L >= 40) return "中等";
    if (L >= 20) return "偏暗";
    return "深";
}

}  // namespace

std::string_view family_name(int family) {
    // kHueFamilies itself is valid, since the greys take one more place in the table; other
    // numbers give an empty view.
    if (family < 0 || family > kHueFamilies) return {};
    return kFamilyNames[static_cast<std::size_t>(family)];
}

std::string colour_words(Colour8 colour) {
    const int family = hue_family(colour);
    // The greys' own table name holds a " · ", so they get a plain word here.
    const std::string kind =
        family == kGreyFamily ? std::string("灰色") : std::string(family_name(family)) + "色系";
    return kind + " · " + std::string(lightness_word(lab_of(colour).L));
}

}  // namespace velquor
