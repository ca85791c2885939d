/*
 * Folds name and query code point by code point, then looks for one as a plain substring of the
 * other's bytes.
 */
#include "core/text/search_folding.h"

#include "core/text/unicode_chars.h"

namespace velquor {
namespace {

constexpr char32_t kFullWidthFirst = 0xFF01;  // "！", the full-width form of "!"
constexpr char32_t kFullWidthLast = 0xFF5E;   // "～", of "~"
constexpr char32_t kFullWidthOffset = 0xFEE0;
constexpr char32_t kIdeographicSpace = 0x3000;

char32_t folded(char32_t c) {
    // Must run before the case step: full-width "Ａ" (U+FF21) becomes U+0041 here and "a" two lines
    // on.
    if (c >= kFullWidthFirst && c <= kFullWidthLast) c -= kFullWidthOffset;
    if (c == kIdeographicSpace) c = U' ';
    if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
    return c;
}

}  // namespace

std::string search_folded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t at = pos;
        if (const auto c = unicode::next_code_point(text, pos)) {
            unicode::append_utf8(out, folded(*c));
        } else {
            // A failed decode leaves `pos` unmoved, so one raw byte is copied and decoding resumes
            // at the next.
            out += text[at];
            pos = at + 1;
        }
    }
    return out;
}

bool name_contains(std::string_view name, std::string_view query) {
    return search_folded(name).find(search_folded(query)) != std::string::npos;
}

}  // namespace velquor
