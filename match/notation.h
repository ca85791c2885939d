// Colour texts ("#RRGGBB") from numbers: the fields' real numbers and the cards' integers, each
// wrapped into 8 bits. Reading a colour text back is Hex_to_RGB (core/colour8.h).
#pragma once

#include <string>

#include "core/colour8.h"
#include "core/error.h"
#include "match/colour.h"

namespace velquor {

// Each number truncated toward zero and its magnitude taken modulo 256, so values outside
// 0..255 wrap. Throws Error for a component that is not finite.
Colour8 wrapped_colour(double r, double g, double b);
// The same for integer components (card colours), exact for every 64-bit value.
Colour8 wrapped_colour(Component r, Component g, Component b);

// The colour text of wrapped_colour, in upper case.
std::string RGB_to_Hex(double r, double g, double b);
std::string RGB_to_Hex(Component r, Component g, Component b);

}  // namespace velquor
