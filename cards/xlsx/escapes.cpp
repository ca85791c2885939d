/*
 * Decodes _xHHHH_ escapes while appending a text to a UTF-8 string. Plain stretches are copied
 * whole up to the next underscore, where the text is either decoded as an escape or kept as a
 * literal underscore. Each escape is one UTF-16 code unit, so two in a row may form a single
 * character.
 */
#include "cards/xlsx/escapes.h"

#include <cstdint>
#include <cstring>

namespace velquor::cards::xlsx {
namespace {

constexpr std::size_t kEscapeLength = 7;  // _xHHHH_

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code unit of an escape at the start of `text`, or -1.
long escaped_unit(std::string_view text) {
    // The length test comes first, since the indexing after it relies on seven characters being
    // there.
    if (text.size() < kEscapeLength || text[0] != '_' || text[1] != 'x' || text[6] != '_')
        return -1;
    long unit = 0;
    for (std::size_t i = 2; i < 6; ++i) {
        const int digit = hex_value(text[i]);
        if (digit < 0) return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

// Expects a code point up to 0x10FFFF that is no surrogate, which the caller ensures. For example,
// 0x20AC takes the three-byte branch and gives E2 82 AC.
void append_utf8(std::string& out, std::uint32_t code_point) {
    if (code_point < 0x80) {
        out.push_back(static_cast<char>(code_point));
    } else if (code_point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else if (code_point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    }
}

}  // namespace

// Decoded output is never scanned again, so "_x005F_x0041_" becomes the literal "_x0041_", not
// "A".
void append_unescaped(std::string& out, std::string_view text) {
    for (;;) {
        const void* found = std::memchr(text.data(), '_', text.size());
        if (found == nullptr) break;
        const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        out.append(text.substr(0, at));
        text.remove_prefix(at);
        long unit = escaped_unit(text);
        if (unit < 0) {
            out.push_back('_');
            // Only the underscore is consumed, because the next character may start a real escape:
            // "__x0041_" gives "_A".
            text.remove_prefix(1);
            continue;
        }
        text.remove_prefix(kEscapeLength);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // Only peeks: unless a low surrogate follows, the next escape stays in `text` for the
            // next round, and the lone high one becomes U+FFFD.
            const long low = escaped_unit(text);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                text.remove_prefix(kEscapeLength);
                // D83D followed by DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            } else {
                unit = 0xFFFD;
            }
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            unit = 0xFFFD;
        }
        append_utf8(out, static_cast<std::uint32_t>(unit));
    }
    out.append(text);
}

}  // namespace velquor::cards::xlsx
