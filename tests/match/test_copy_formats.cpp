// The copy formats' texts: the card's own writing for the name and value, and the plain
// conversions of the painted colour that colour pickers give.
#include <gtest/gtest.h>

#include <set>

#include "match/copy_formats.h"

namespace velquor {
namespace {

TEST(CopyFormats, EachKindHasOneRowAndKeysFindTheirs) {
    std::set<CopyKind> kinds;
    for (const CopyFormat& format : kCopyFormats) kinds.insert(format.kind);
    EXPECT_EQ(kinds.size(), kCopyFormats.size());
    EXPECT_EQ(copy_format(CopyKind::css).label, "复制 CSS");
    EXPECT_TRUE(copy_format(CopyKind::name).needs_name);
    EXPECT_FALSE(copy_format(CopyKind::lab).needs_name);
}

TEST(CopyFormats, TextsOfACardColourAndOfTheCurrentColour) {
    const NamedColour steel{"蝶翅蓝", {70, 130, 180}, {70, 130, 180}};
    // A card value outside 0..255 copies as the card writes it; the conversions take the colour
    // it is painted in.
    const NamedColour hot{"Hot", {300, -5, 0}, {44, 5, 0}};
    const struct {
        const NamedColour& colour;
        CopyKind kind;
        const char* text;
    } cases[] = {
        {steel, CopyKind::name, "蝶翅蓝"},
        {steel, CopyKind::components, "70,130,180"},
        {steel, CopyKind::colour_text, "#4682B4"},
        {steel, CopyKind::all, "蝶翅蓝\t70,130,180\t#4682B4"},
        {steel, CopyKind::hsl, "H 207 S 44% L 49%"},
        {steel, CopyKind::hsv, "H 207 S 61% V 71%"},
        {steel, CopyKind::cmyk, "C 61% M 28% Y 0% K 29%"},
        {steel, CopyKind::lab, "L 52.5 a -4.1 b -32.2"},
        {steel, CopyKind::css, "rgb(70 130 180)"},
        {hot, CopyKind::components, "300,-5,0"},
        {hot, CopyKind::colour_text, "#2C0500"},
        {hot, CopyKind::hsv, "H 7 S 100% V 17%"},
        {hot, CopyKind::css, "rgb(44 5 0)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(copy_text(c.kind, c.colour), c.text) << c.colour.name << " " << int(c.kind);
}

// The corners of the conversions: greys have no hue and no saturation, black no CMY, a hue that
// rounds to 360 is 0, white's CIELAB has no "-0.0".
TEST(CopyFormats, ConversionsAtTheirEdges) {
    const struct {
        Colour8 colour;
        CopyKind kind;
        const char* text;
    } cases[] = {
        {{0, 0, 0}, CopyKind::hsl, "H 0 S 0% L 0%"},
        {{0, 0, 0}, CopyKind::hsv, "H 0 S 0% V 0%"},
        {{0, 0, 0}, CopyKind::cmyk, "C 0% M 0% Y 0% K 100%"},
        {{255, 255, 255}, CopyKind::hsl, "H 0 S 0% L 100%"},
        {{255, 255, 255}, CopyKind::cmyk, "C 0% M 0% Y 0% K 0%"},
        {{255, 255, 255}, CopyKind::lab, "L 100.0 a 0.0 b 0.0"},
        {{128, 128, 128}, CopyKind::hsv, "H 0 S 0% V 50%"},
        {{255, 0, 1}, CopyKind::hsv, "H 0 S 100% V 100%"},  // 359.8 degrees
        {{255, 0, 0}, CopyKind::lab, "L 53.2 a 80.1 b 67.2"},
        {{0, 255, 0}, CopyKind::hsl, "H 120 S 100% L 50%"},
        {{0, 0, 255}, CopyKind::cmyk, "C 100% M 100% Y 0% K 0%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(copy_text(c.kind, unnamed_colour(c.colour)), c.text) << c.colour << int(c.kind);
}

}  // namespace
}  // namespace velquor
