/*
 * Turns bytes in a numbered code page, or UTF-16 units, into UTF-8. The page number is first
 * reduced to one canonical value, which then picks the UTF-16, GBK or table-driven single-byte
 * decoder; a page none of them covers passes only as ASCII. Within a decoder, malformed input
 * becomes U+FFFD and decoding goes on, so an empty optional means an unsupported page, not damaged
 * text. UTF-16 bytes are paired into units and share append_utf16 with callers that already hold
 * units.
 */
#include "core/text/code_pages.h"

#include <algorithm>
#include <vector>

#include "core/text/unicode_chars.h"

namespace velquor {
namespace {

#include "core/text/gbk_table.inc"
#include "core/text/single_byte_tables.inc"

using unicode::append_utf8;
constexpr char32_t kReplacement = unicode::kReplacementCharacter;

// Excel writes some code pages under numbers of its own.
std::uint16_t canonical_code_page(std::uint16_t code_page) {
    switch (code_page) {
        case 367:    // US-ASCII: read as its Windows superset
        case 32769:  // Excel's name for Windows-1252
            return 1252;
        case 32768:  // Excel's name for Mac Roman
            return 10000;
        default:
            return code_page;
    }
}

const SingleByteTable* single_byte_table(std::uint16_t code_page) {
    for (const SingleByteTable& table : kSingleByteTables)
        if (table.code_page == code_page) return &table;
    return nullptr;
}

std::string decode_single_byte(std::span<const unsigned char> bytes, const SingleByteTable& table) {
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char byte : bytes) append_utf8(out, byte < 0x80 ? byte : table.high[byte - 0x80]);
    return out;
}

// The caller passes a lead of 0x81 to 0xFE, which keeps the row index in range; 0 means the pair
// is undefined.
char32_t gbk_pair(unsigned char lead, unsigned char trail) {
    if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return 0;
    // Trail 0x7F is skipped, so a row has 190 columns: 0x7E is column 62, 0x80 is 63 and 0xFE is
    // 189.
    const std::size_t column = trail - 0x40 - (trail > 0x7F ? 1 : 0);
    return kGbkTable[(lead - 0x81) * 190 + column];
}

std::string decode_gbk(std::span<const unsigned char> bytes) {
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char byte = bytes[i];
        if (byte < 0x80) {
            out.push_back(static_cast<char>(byte));
        } else if (byte == 0x80) {
            // Must come before the pair lookup, whose rows start at lead 0x81.
            append_utf8(out, 0x20AC);  // Windows puts the euro sign here
        } else if (byte == 0xFF || i + 1 == bytes.size()) {
            // 0xFF leads no pair, and a last byte has no trail to read.
            append_utf8(out, kReplacement);
        } else if (const char32_t cp = gbk_pair(byte, bytes[i + 1]); cp != 0) {
            append_utf8(out, cp);
            ++i;
        } else {
            // An undefined pair: a trail byte in the ASCII range stands for itself.
            append_utf8(out, kReplacement);
            // 0x81 0x30 gives U+FFFD and then "0"; 0x81 0xFF gives one U+FFFD for both bytes.
            if (bytes[i + 1] >= 0x80) ++i;
        }
    }
    return out;
}

std::string decode_utf16_bytes(std::span<const unsigned char> bytes) {
    // Low byte first; an odd last byte fits no unit and becomes U+FFFD below.
    std::vector<char16_t> units(bytes.size() / 2);
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    std::string out;
    append_utf16(out, units);
    if (bytes.size() % 2 != 0) append_utf8(out, kReplacement);
    return out;
}

}  // namespace

void append_utf16(std::string& out, std::span<const char16_t> units) {
    if (std::all_of(units.begin(), units.end(), [](char16_t unit) { return unit < 0x80; })) {
        // ASCII, as colour values are.
        const std::size_t at = out.size();
        out.resize(at + units.size());
        for (std::size_t i = 0; i < units.size(); ++i) out[at + i] = static_cast<char>(units[i]);
        return;
    }
    // One pass for the length, one to write: most texts are short and take no reallocation.
    auto for_each_code_point = [&](auto&& take) {
        for (std::size_t i = 0; i < units.size(); ++i) {
            const char32_t unit = units[i];
            if (!unicode::is_high_surrogate(unit) && !unicode::is_low_surrogate(unit)) {
                take(unit);
            } else if (unicode::is_high_surrogate(unit) && i + 1 < units.size() &&
                       unicode::is_low_surrogate(units[i + 1])) {
                take(unicode::join_surrogates(unit, units[i + 1]));
                ++i;
            } else {
                take(kReplacement);  // a surrogate without its partner
            }
        }
    };
    std::size_t length = 0;
    for_each_code_point([&](char32_t cp) { length += unicode::utf8_length(cp); });
    std::size_t at = out.size();
    out.resize(at + length);
    for_each_code_point([&](char32_t cp) { at += unicode::encode_utf8(out.data() + at, cp); });
}

std::optional<std::string> decode_code_page(std::span<const unsigned char> bytes,
                                            std::uint16_t code_page) {
    code_page = canonical_code_page(code_page);
    if (code_page == 1200) return decode_utf16_bytes(bytes);
    if (code_page == 936) return decode_gbk(bytes);
    if (const SingleByteTable* table = single_byte_table(code_page))
        return decode_single_byte(bytes, *table);
    // Bytes below 0x80 are copied unchanged; empty input gives an empty text, not a missing value.
    if (std::any_of(bytes.begin(), bytes.end(), [](unsigned char b) { return b >= 0x80; }))
        return std::nullopt;
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace velquor
