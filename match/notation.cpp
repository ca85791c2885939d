#include "match/notation.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace velquor {

namespace {

// |trunc(x)| mod 256. fmod is exact, and a magnitude of 2^53 or more is already an integer (a
// multiple of 256 from 2^60 on), so this holds for every finite double.
std::uint8_t wrapped(double x) {
    if (!std::isfinite(x))
        throw Error("colour component " + std::to_string(x) + " is not a finite number");
    return static_cast<std::uint8_t>(std::fmod(std::fabs(std::trunc(x)), 256.0));
}

// |n| mod 256 without forming |n|, which does not exist for the smallest 64-bit value.
std::uint8_t wrapped(Component n) {
    const Component remainder = n % 256;  // takes the sign of n, magnitude below 256
    return static_cast<std::uint8_t>(remainder < 0 ? -remainder : remainder);
}

}  // namespace

Colour8 wrapped_colour(double r, double g, double b) {
    // All three are checked before any is kept: a failure produces no colour.
    return {wrapped(r), wrapped(g), wrapped(b)};
}

Colour8 wrapped_colour(Component r, Component g, Component b) {
    return {wrapped(r), wrapped(g), wrapped(b)};
}

std::string RGB_to_Hex(double r, double g, double b) {
    return colour_text(wrapped_colour(r, g, b), HexLetters::upper);
}

std::string RGB_to_Hex(Component r, Component g, Component b) {
    return colour_text(wrapped_colour(r, g, b), HexLetters::upper);
}

}  // namespace velquor
