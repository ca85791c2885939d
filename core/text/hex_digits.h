// Hexadecimal digits: the value of one, and a byte written as two.
#pragma once

#include <string>

namespace velquor {

// 0 to 15 for "0"-"9", "a"-"f" and "A"-"F"; -1 for any other character.
constexpr int hex_digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

enum class HexLetters { upper, lower };

// Appends the low eight bits of `byte` as two hexadecimal digits, the high one first.
inline void append_hex_byte(std::string& out, unsigned byte, HexLetters letters) {
    const char* digits = letters == HexLetters::upper ? "0123456789ABCDEF" : "0123456789abcdef";
    out += digits[(byte >> 4) & 0xF];
    out += digits[byte & 0xF];
}

}  // namespace velquor
