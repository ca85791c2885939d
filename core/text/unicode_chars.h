// The few Unicode facts that the program's texts need: UTF-8 decoding and encoding, UTF-16
// surrogate pairs, white space and decimal digits of every script.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velquor::unicode {

// Decodes the code point that starts at `text[pos]` and moves `pos` past it. Returns nothing
// for a malformed sequence (truncated, overlong, a surrogate, or beyond U+10FFFF).
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& pos);

// What stands for a character that cannot be read.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The number of bytes of the UTF-8 form of a code point.
constexpr std::size_t utf8_length(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// Writes the UTF-8 form of the code point `c` (at most U+10FFFF) to `out`, which has room for
// utf8_length(c) bytes, and returns that length.
inline std::size_t encode_utf8(char* out, char32_t c) {
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

inline void append_utf8(std::string& out, char32_t c) {
    char buffer[4];
    out.append(buffer, encode_utf8(buffer, c));
}

// UTF-16 surrogates: a high one followed by a low one stands for one code point beyond U+FFFF.
constexpr bool is_high_surrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool is_low_surrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
constexpr char32_t join_surrogates(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// White space as Python's str.isspace() has it: ASCII blanks, the separators U+001C..U+001F,
// U+0085, no-break and typographic spaces, the ideographic space U+3000 and the like.
bool is_white_space(char32_t c);

// The value 0..9 of a decimal digit of any script (category Nd), or -1 for another character.
int decimal_digit_value(char32_t c);

}  // namespace velquor::unicode
