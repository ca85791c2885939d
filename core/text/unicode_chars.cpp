/*
 * Decodes UTF-8 strictly and classifies code points by binary search in the included tables, which
 * must therefore stay sorted. A decode moves the position only on success, so the caller decides
 * how to step over a bad byte.
 */
#include "core/text/unicode_chars.h"

#include <algorithm>
#include <iterator>

namespace velquor::unicode {

namespace {
#include "core/text/unicode_char_tables.inc"

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
}  // namespace

std::optional<char32_t> next_code_point(std::string_view text, std::size_t& pos) {
    if (pos >= text.size()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length;
    char32_t c;
    char32_t smallest;  // below this the sequence is overlong
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    // `pos` is below the size here, so the subtraction cannot wrap.
    if (text.size() - pos < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!is_continuation(byte)) return std::nullopt;
        c = (c << 6) | (byte & 0x3F);
    }
    // The bytes C0 80 have a valid two-byte shape but give 0, below 0x80, and are refused here.
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    pos += length;
    return c;
}

bool is_white_space(char32_t c) {
    return std::binary_search(std::begin(kWhiteSpace), std::end(kWhiteSpace), c);
}

int decimal_digit_value(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    // The nearest zero at or below `c` starts the only run that can hold it. With U+0660 as that
    // zero, U+0665 gives 5, while U+066A lies 10 past it and gives -1.
    const auto after = std::upper_bound(std::begin(kDigitZeros), std::end(kDigitZeros), c);
    if (after == std::begin(kDigitZeros)) return -1;
    const char32_t offset = c - *std::prev(after);
    return offset < 10 ? static_cast<int>(offset) : -1;
}

}  // namespace velquor::unicode
