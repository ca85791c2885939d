// Colour texts ("#RRGGBB") and colour triples.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/error.h"
#include "match/colour.h"

namespace velquor {

// "#" and two upper-case hexadecimal digits for each of R, G, B: each number is truncated
// toward zero and its magnitude taken modulo 256, so values outside 0..255 wrap. Throws Error
// for a component that is not finite.
std::string RGB_to_Hex(double r, double g, double b);

// The same for integer components (card colours), exact for every 64-bit value.
std::string RGB_to_Hex(Component r, Component g, Component b);

// Skips every leading "#", then reads three pairs of hexadecimal digits (either case); what
// follows the sixth digit is ignored. Throws Error where a pair is not two hexadecimal digits.
std::array<int, 3> Hex_to_RGB(std::string_view hex);

}  // namespace velquor
