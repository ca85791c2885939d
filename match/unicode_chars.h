// The few Unicode character facts that number texts need: UTF-8 decoding, white space and
// decimal digits of every script.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace velquor::unicode {

// Decodes the code point that starts at `text[pos]` and moves `pos` past it. Returns nothing
// for a malformed sequence (truncated, overlong, a surrogate, or beyond U+10FFFF).
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& pos);

// White space as Python's str.isspace() has it: ASCII blanks, the separators U+001C..U+001F,
// U+0085, no-break and typographic spaces, the ideographic space U+3000 and the like.
bool is_white_space(char32_t c);

// The value 0..9 of a decimal digit of any script (category Nd), or -1 for another character.
int decimal_digit_value(char32_t c);

}  // namespace velquor::unicode
