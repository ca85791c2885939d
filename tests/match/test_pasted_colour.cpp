// Colours pasted into the R, G, B fields: the notations taken as one whole colour, and the texts
// that stay plain text for the one field.
#include <gtest/gtest.h>

#include <optional>

#include "match/pasted_colour.h"

namespace velquor {
namespace {

using Rgb = Colour8;

TEST(PastedColour, Notations) {
    const struct {
        const char* text;
        std::optional<Rgb> colour;
    } cases[] = {
        {"#4682B4", Rgb{70, 130, 180}},
        {"#4682b4", Rgb{70, 130, 180}},
        {"4682B4", Rgb{70, 130, 180}},
        {"#48B", Rgb{0x44, 0x88, 0xBB}},
        {"#fff", Rgb{255, 255, 255}},
        {"70,130,180", Rgb{70, 130, 180}},
        {"70, 130, 180", Rgb{70, 130, 180}},
        {"70 ,130 , 180", Rgb{70, 130, 180}},
        {"70，130，180", Rgb{70, 130, 180}},
        {"70 130 180", Rgb{70, 130, 180}},
        {"70\t130  180", Rgb{70, 130, 180}},
        {"rgb(70, 130, 180)", Rgb{70, 130, 180}},
        {"RGB(70,130,180)", Rgb{70, 130, 180}},
        {"Rgb ( 70 130 180 )", Rgb{70, 130, 180}},
        {"rgb（70，130，180）", Rgb{70, 130, 180}},
        {"  #4682B4\n", Rgb{70, 130, 180}},
        {"\u3000"
         "70,130,180\u3000",
         Rgb{70, 130, 180}},
        {"0,0,0", Rgb{0, 0, 0}},
        {"255,255,255", Rgb{255, 255, 255}},
        {"007,08,9", Rgb{7, 8, 9}},
        {"１２,３４,５６", Rgb{12, 34, 56}},
        // Six hexadecimal digits are a colour even when they are all decimal digits.
        {"123456", Rgb{0x12, 0x34, 0x56}},

        // Plain text for the one field.
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"70", std::nullopt},
        {"123", std::nullopt},  // three digits without "#" are a number
        {"70,130", std::nullopt},
        {"70,130,180,255", std::nullopt},
        {"256,0,0", std::nullopt},
        {"0,0,1000", std::nullopt},
        {"-1,0,0", std::nullopt},
        {"70.5,130,180", std::nullopt},
        {"70,,130,180", std::nullopt},
        {"70,130,180,", std::nullopt},
        {",70,130,180", std::nullopt},
        {"70;130;180", std::nullopt},
        {"#4682B", std::nullopt},
        {"#4682B4FF", std::nullopt},
        {"#GG0000", std::nullopt},
        {"##4682B4", std::nullopt},
        {"4682B", std::nullopt},
        {"rgb(70,130)", std::nullopt},
        {"rgb(70,130,180", std::nullopt},
        {"rgba(70,130,180,1)", std::nullopt},
        {"hsl(70,30%,50%)", std::nullopt},
        {"steelblue", std::nullopt},
        {"#4682B4 #000000", std::nullopt},
        {"\xff\xfe", std::nullopt},  // not UTF-8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pasted_colour(c.text), c.colour);
    }
}

}  // namespace
}  // namespace velquor
