/*
 * Decodes the pasted UTF-8 into code points, trims it and tries the notations in a fixed order: a
 * leading '#', six bare hexadecimal digits, an rgb call, then a plain decimal triple. The helpers
 * hand on views into the one decoded string, which has to outlive them. Each parser must account
 * for its whole input, and failure is an empty optional.
 */
#include "match/pasted_colour.h"

#include <cstdint>
#include <string>

#include "core/text/ascii_case.h"
#include "core/text/hex_digits.h"
#include "core/text/unicode_chars.h"

namespace velquor {
namespace {

using CodePoints = std::u32string_view;

// One malformed sequence rejects the whole text; the loop ends because next_code_point moves pos
// past each character it decodes.
std::optional<std::u32string> decoded(std::string_view utf8) {
    std::u32string text;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::optional<char32_t> c = unicode::next_code_point(utf8, pos);
        if (!c) return std::nullopt;
        text.push_back(*c);
    }
    return text;
}

CodePoints trimmed(CodePoints text) {
    while (!text.empty() && unicode::is_white_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && unicode::is_white_space(text.back())) text.remove_suffix(1);
    return text;
}

// Hexadecimal digits are ASCII: full-width ones are not taken.
int hex_value(char32_t c) { return c < 0x80 ? hex_digit_value(static_cast<char>(c)) : -1; }

// Six digits, two for each component, or three, each standing for itself twice.
std::optional<Colour8> hex_colour(CodePoints digits) {
    if (digits.size() != 3 && digits.size() != 6) return std::nullopt;
    // Only the first digits.size() elements get set, so the three-digit case must not read past
    // values[2].
    int values[6];
    for (std::size_t i = 0; i < digits.size(); ++i)
        if ((values[i] = hex_value(digits[i])) < 0) return std::nullopt;
    const auto byte = [](int value) { return static_cast<std::uint8_t>(value); };
    // A digit d written twice is d * 16 + d, so "48B" gives 4 * 17 = 68, 8 * 17 = 136 and 11 * 17
    // = 187.
    if (digits.size() == 3)
        return Colour8{byte(values[0] * 17), byte(values[1] * 17), byte(values[2] * 17)};
    return Colour8{byte(values[0] * 16 + values[1]), byte(values[2] * 16 + values[3]),
                   byte(values[4] * 16 + values[5])};
}

bool is_comma(char32_t c) { return c == U',' || c == U'\uFF0C'; }

// Three decimal integers from 0 to 255, each pair parted by a comma with optional blanks
// around it or by blanks alone.
std::optional<Colour8> decimal_triple(CodePoints text) {
    std::uint8_t rgb[3]{};
    std::size_t pos = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0) {
            const std::size_t separator_start = pos;
            while (pos < text.size() && unicode::is_white_space(text[pos])) ++pos;
            if (pos < text.size() && is_comma(text[pos])) {
                ++pos;
                while (pos < text.size() && unicode::is_white_space(text[pos])) ++pos;
            }
            // Neither a blank nor a comma was passed: "70-130" stops here with pos still at the
            // '-'.
            if (pos == separator_start) return std::nullopt;
        }
        const std::size_t digits_start = pos;
        int value = 0;
        for (int digit; pos < text.size() && (digit = unicode::decimal_digit_value(text[pos])) >= 0;
             ++pos) {
            value = value * 10 + digit;
            // Tested after each digit, so value never passes 2559 and a long run of digits cannot
            // overflow; leading zeros are accepted.
            if (value > 255) return std::nullopt;
        }
        // A second comma, as in "70,,130", ends up here, since the separator step takes only one.
        if (pos == digits_start) return std::nullopt;
        rgb[i] = static_cast<std::uint8_t>(value);
    }
    if (pos != text.size()) return std::nullopt;
    return Colour8{rgb[0], rgb[1], rgb[2]};
}

// "rgb(" ... ")" in any letter case, with ASCII or full-width brackets: the text between them.
std::optional<CodePoints> inside_rgb_call(CodePoints text) {
    if (text.size() < 5 ||
        !ascii::equal_ignoring_case(text.substr(0, 3), std::u32string_view(U"rgb")))
        return std::nullopt;
    CodePoints rest = trimmed(text.substr(3));
    if (rest.size() < 2 || (rest.front() != U'(' && rest.front() != U'\uFF08') ||
        (rest.back() != U')' && rest.back() != U'\uFF09'))
        return std::nullopt;
    return trimmed(rest.substr(1, rest.size() - 2));
}

}  // namespace

std::optional<Colour8> pasted_colour(std::string_view utf8) {
    const std::optional<std::u32string> text = decoded(utf8);
    if (!text) return std::nullopt;
    const CodePoints colour = trimmed(*text);
    if (!colour.empty() && colour.front() == U'#') return hex_colour(colour.substr(1));
    // Six characters may also be a triple: "1,2,30" fails as hexadecimal at its first comma and
    // must go on to the decimal parser.
    if (colour.size() == 6) {
        if (std::optional<Colour8> rgb = hex_colour(colour)) return rgb;
    }
    if (const std::optional<CodePoints> inside = inside_rgb_call(colour))
        return decimal_triple(*inside);
    return decimal_triple(colour);
}

}  // namespace velquor
