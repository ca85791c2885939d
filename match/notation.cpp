#include "match/notation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/text/hex_digits.h"

namespace velquor {

namespace {

// |trunc(x)| mod 256. fmod is exact, and a magnitude of 2^53 or more is already an integer (a
// multiple of 256 from 2^60 on), so this holds for every finite double.
unsigned wrapped(double x) {
    if (!std::isfinite(x))
        throw Error("colour component " + std::to_string(x) + " is not a finite number");
    return static_cast<unsigned>(std::fmod(std::fabs(std::trunc(x)), 256.0));
}

// |n| mod 256 without forming |n|, which does not exist for the smallest 64-bit value.
unsigned wrapped(Component n) {
    const Component remainder = n % 256;  // takes the sign of n, magnitude below 256
    return static_cast<unsigned>(remainder < 0 ? -remainder : remainder);
}

}  // namespace

std::string RGB_to_Hex(double r, double g, double b) {
    // All three are checked before any digit is written: a failure produces no text.
    const unsigned components[] = {wrapped(r), wrapped(g), wrapped(b)};
    std::string text = "#";
    for (unsigned c : components) append_hex_byte(text, c, HexLetters::upper);
    return text;
}

std::string RGB_to_Hex(Component r, Component g, Component b) {
    std::string text = "#";
    for (Component c : {r, g, b}) append_hex_byte(text, wrapped(c), HexLetters::upper);
    return text;
}

std::array<int, 3> Hex_to_RGB(std::string_view hex) {
    const std::string_view digits = hex.substr(std::min(hex.find_first_not_of('#'), hex.size()));
    std::array<int, 3> rgb{};
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        const int high = 2 * i < digits.size() ? hex_digit_value(digits[2 * i]) : -1;
        const int low = 2 * i + 1 < digits.size() ? hex_digit_value(digits[2 * i + 1]) : -1;
        if (high < 0 || low < 0)
            throw Error("colour text \"" + quoted_value(hex) +
                        "\" is not \"#\" and six hexadecimal digits");
        rgb[i] = high * 16 + low;
    }
    return rgb;
}

}  // namespace velquor
