/*
 * Converts between 8-bit colours and their texts; parsing reports bad input as Error, quoting the
 * whole text.
 */
#include "core/colour8.h"

#include <algorithm>
#include <ostream>

#include "core/error.h"

namespace velquor {

std::string colour_text(Colour8 colour, HexLetters letters) {
    std::string text = "#";
    for (unsigned component : {colour.r, colour.g, colour.b})
        append_hex_byte(text, component, letters);
    return text;
}

Colour8 Hex_to_RGB(std::string_view hex) {
    // With no digits at all the search returns npos, which substr() would reject with its own
    // exception; clamping to the size gives an empty view, so the loop throws Error instead.
    const std::string_view digits = hex.substr(std::min(hex.find_first_not_of('#'), hex.size()));
    std::uint8_t components[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const int high = 2 * i < digits.size() ? hex_digit_value(digits[2 * i]) : -1;
        const int low = 2 * i + 1 < digits.size() ? hex_digit_value(digits[2 * i + 1]) : -1;
        if (high < 0 || low < 0)
            throw Error("colour text \"" + quoted_value(hex) +
                        "\" is not \"#\" and six hexadecimal digits");
        // For "1A", 1 * 16 + 10 gives 26.
        components[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return {components[0], components[1], components[2]};
}

std::ostream& operator<<(std::ostream& out, Colour8 colour) {
    // Without the int conversions the stream would print the bytes as characters.
    return out << '(' << int{colour.r} << ", " << int{colour.g} << ", " << int{colour.b} << ')';
}

}  // namespace velquor
