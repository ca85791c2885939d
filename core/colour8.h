// A colour of the screen: 8 bits for each of R, G and B, as the fields, the colour dialog, the
// eyedropper and the window's colours hold it, and its colour text "#RRGGBB". Card values are
// not this type: a card may give components of any size (ColourValue).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "core/text/hex_digits.h"

namespace velquor {

struct Colour8 {
    std::uint8_t r = 0, g = 0, b = 0;

    friend bool operator==(const Colour8&, const Colour8&) = default;
};

// "#" and two hexadecimal digits for each of R, G, B: upper case where the fields or the colour
// dialog set a colour, lower case where a pick does.
std::string colour_text(Colour8 colour, HexLetters letters);

// Skips every leading "#", then reads three pairs of hexadecimal digits (either case); what
// follows the sixth digit is ignored. Throws Error where a pair is not two hexadecimal digits.
Colour8 Hex_to_RGB(std::string_view hex);

// "(R, G, B)" in decimal, for test and error messages.
std::ostream& operator<<(std::ostream& out, Colour8 colour);

}  // namespace velquor
