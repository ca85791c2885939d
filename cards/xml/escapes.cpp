/*
 * Decodes in one pass, copying the text between underscores in bulk and testing for an escape at
 * each underscore. Decoded characters go straight to the output and are not scanned again, so an
 * underscore that came from an escape cannot begin another.
 */
#include "cards/xml/escapes.h"

#include <cstdint>
#include <cstring>

#include "core/text/hex_digits.h"
#include "core/text/unicode_chars.h"

namespace velquor::cards::xml {
namespace {

constexpr std::size_t kEscapeLength = 7;  // _xHHHH_

// The code unit of an escape at the start of `text`, or -1.
long escaped_unit(std::string_view text) {
    // The length test comes first, as it keeps the indexes up to 6 in range.
    if (text.size() < kEscapeLength || text[0] != '_' || text[1] != 'x' || text[6] != '_')
        return -1;
    long unit = 0;
    for (std::size_t i = 2; i < 6; ++i) {
        const int digit = hex_digit_value(text[i]);
        if (digit < 0) return -1;
        // Four digits give at most 0xFFFF, so -1 cannot be a real unit.
        unit = unit * 16 + digit;
    }
    return unit;
}

}  // namespace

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
            // Dropping one byte only lets an escape begin at the next: "__x0041_" gives "_A".
            text.remove_prefix(1);
            continue;
        }
        text.remove_prefix(kEscapeLength);
        char32_t code_point = static_cast<char32_t>(unit);
        if (unicode::is_high_surrogate(code_point)) {
            const long low = escaped_unit(text);
            if (low >= 0 && unicode::is_low_surrogate(static_cast<char32_t>(low))) {
                // Consumed only when it completes the pair; otherwise it stays for the next round,
                // so "_xD83D__x0041_" gives U+FFFD, then "A".
                text.remove_prefix(kEscapeLength);
                code_point = unicode::join_surrogates(code_point, static_cast<char32_t>(low));
            } else {
                code_point = unicode::kReplacementCharacter;
            }
        } else if (unicode::is_low_surrogate(code_point)) {
            code_point = unicode::kReplacementCharacter;
        }
        unicode::append_utf8(out, code_point);
    }
    out.append(text);
}

}  // namespace velquor::cards::xml
