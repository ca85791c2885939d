// The ways of copying a colour out, one row each: its menu item, its text and where it is
// offered. Every copy menu (result cells, card-view swatches, the swatch of the current colour)
// and every copy key reads this table, so a copied colour reads the same wherever it came from.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "match/named_colour.h"

namespace velquor {

// A copy format by what it copies, as keys and the double-click name theirs.
enum class CopyKind { name, components, colour_text, all, hsl, hsv, cmyk, lab, css };

struct CopyFormat {
    CopyKind kind;
    std::string_view label;  // the menu item (UTF-8)
    std::string (*text)(const NamedColour& colour);
    // Offered for colours with a name only: the current colour has none.
    bool needs_name;
};

std::string name_copy(const NamedColour& colour);         // the name as the card writes it
std::string components_copy(const NamedColour& colour);   // "R,G,B" as the card writes it
std::string colour_text_copy(const NamedColour& colour);  // "#RRGGBB", upper case
std::string all_copy(const NamedColour& colour);  // the name, "R,G,B" and "#RRGGBB", tab-parted
// The painted colour by the plain conversions colour pickers give, without a colour profile:
// hue in whole degrees, the rest in whole percentages.
std::string hsl_copy(const NamedColour& colour);   // "H 207 S 44% L 49%"
std::string hsv_copy(const NamedColour& colour);   // "H 207 S 61% V 71%"
std::string cmyk_copy(const NamedColour& colour);  // "C 61% M 28% Y 0% K 29%"
// CIELAB of the painted colour against D65, as the closeness takes it: "L 52.3 a 12.1 b -30.4".
std::string lab_copy(const NamedColour& colour);
std::string css_copy(const NamedColour& colour);  // "rgb(70 130 180)"

// In the order of the menus.
inline constexpr std::array<CopyFormat, 9> kCopyFormats{{
    {CopyKind::name, "复制名称", name_copy, true},
    {CopyKind::components, "复制 RGB", components_copy, false},
    {CopyKind::colour_text, "复制色值", colour_text_copy, false},
    {CopyKind::all, "复制全部", all_copy, true},
    {CopyKind::hsl, "复制 HSL", hsl_copy, false},
    {CopyKind::hsv, "复制 HSV", hsv_copy, false},
    {CopyKind::cmyk, "复制 CMYK", cmyk_copy, false},
    {CopyKind::lab, "复制 CIELAB", lab_copy, false},
    {CopyKind::css, "复制 CSS", css_copy, false},
}};

constexpr const CopyFormat& copy_format(CopyKind kind) {
    for (const CopyFormat& format : kCopyFormats)
        if (format.kind == kind) return format;
    return kCopyFormats.front();  // every kind has its row (checked below)
}

static_assert([] {
    for (const CopyFormat& format : kCopyFormats)
        if (&copy_format(format.kind) != &format) return false;
    return true;
}());

// The copy text of `kind` for `colour`.
inline std::string copy_text(CopyKind kind, const NamedColour& colour) {
    return copy_format(kind).text(colour);
}

}  // namespace velquor
