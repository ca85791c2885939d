/*
 * Turns text in workbook code pages and UTF-16 into UTF-8. Decoding by code page first maps the
 * number to a canonical one, then picks the UTF-16, GBK or table-driven decoder, and otherwise
 * copies the bytes if they are plain ASCII. Broken GBK pairs and lone surrogates become U+FFFD,
 * while high bytes in an unknown code page throw. No state is kept between calls; the lookup
 * tables are included inside the anonymous namespace, which keeps them private to this unit.
 */
#include "cards/xls/code_pages.h"

#include <algorithm>
#include <vector>

#include "cards/sheet.h"

namespace velquor::cards::xls {
namespace {

#include "cards/xls/gbk_table.inc"
#include "cards/xls/single_byte_tables.inc"

constexpr char32_t kReplacement = 0xFFFD;

// Must agree with encode_utf8 for every code point: append_utf16 sizes its output with this and
// then writes without a bounds check.
std::size_t utf8_length(char32_t cp) {
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

// Writes one to four bytes at `out`, with no terminator, and returns how many; the caller provides
// the room. U+20AC takes the third form and becomes E2 82 AC.
std::size_t encode_utf8(char* out, char32_t cp) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

void append_code_point(std::string& out, char32_t cp) {
    char buffer[4];
    out.append(buffer, encode_utf8(buffer, cp));
}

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

// Null means that no table covers the code page, which decode_code_page takes as the cue for its
// ASCII-only fallback.
const SingleByteTable* single_byte_table(std::uint16_t code_page) {
    for (const SingleByteTable& table : kSingleByteTables)
        if (table.code_page == code_page) return &table;
    return nullptr;
}

std::string decode_single_byte(std::span<const unsigned char> bytes, const SingleByteTable& table) {
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char byte : bytes)
        append_code_point(out, byte < 0x80 ? byte : table.high[byte - 0x80]);
    return out;
}

// `lead` must be 0x81 to 0xFE, which decode_gbk ensures by handling the other values first. A
// result of 0 means that the pair is undefined.
char32_t gbk_pair(unsigned char lead, unsigned char trail) {
    if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return 0;
    // 0x7F is not a trail byte, so the columns after it move down by one: 0x7E is column 62, 0x80
    // is 63 and 0xFE is 189, which makes 190 columns a row.
    const std::size_t column = trail - 0x40 - (trail > 0x7F ? 1 : 0);
    return kGbkTable[(lead - 0x81) * 190 + column];
}

std::string decode_gbk(std::span<const unsigned char> bytes) {
    std::string out;
    // A two-byte pair usually becomes three bytes of UTF-8. This is only a first guess: a run of
    // 0x80 bytes needs three bytes each, and the string then grows.
    out.reserve(bytes.size() * 3 / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char byte = bytes[i];
        if (byte < 0x80) {
            out.push_back(static_cast<char>(byte));
        } else if (byte == 0x80) {
            append_code_point(out, 0x20AC);  // Windows puts the euro sign here
        } else if (byte == 0xFF || i + 1 == bytes.size()) {
            append_code_point(out, kReplacement);
        } else if (const char32_t cp = gbk_pair(byte, bytes[i + 1]); cp != 0) {
            append_code_point(out, cp);
            ++i;
        } else {
            // An undefined pair: a trail byte in the ASCII range stands for itself.
            append_code_point(out, kReplacement);
            // After 81 30 the 0x30 is read again and gives "0"; after 81 FF both bytes are covered
            // by the one replacement character.
            if (bytes[i + 1] >= 0x80) ++i;
        }
    }
    return out;
}

std::string decode_utf16_bytes(std::span<const unsigned char> bytes) {
    std::vector<char16_t> units(bytes.size() / 2);
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    std::string out;
    append_utf16(out, units);
    // An odd last byte is half a unit: the division above left it out, and it shows as one
    // replacement character.
    if (bytes.size() % 2 != 0) append_code_point(out, kReplacement);
    return out;
}

}  // namespace

void append_utf16(std::string& out, std::span<const char16_t> units) {
    // Empty input also takes this path and leaves `out` as it was.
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
            if (unit < 0xD800 || unit > 0xDFFF) {
                take(unit);
            } else if (unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                       units[i + 1] <= 0xDFFF) {
                // For D83D DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600. The low unit has then
                // been used, so the index moves past it.
                take(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
                ++i;
            } else {
                take(kReplacement);  // a surrogate without its partner
            }
        }
    };
    std::size_t length = 0;
    for_each_code_point([&](char32_t cp) { length += utf8_length(cp); });
    std::size_t at = out.size();
    out.resize(at + length);
    for_each_code_point([&](char32_t cp) { at += encode_utf8(out.data() + at, cp); });
}

std::string decode_code_page(std::span<const unsigned char> bytes, std::uint16_t code_page) {
    // Must come before the tests below, which know only the canonical numbers. The error message
    // therefore names the canonical number too.
    code_page = canonical_code_page(code_page);
    if (code_page == 1200) return decode_utf16_bytes(bytes);
    if (code_page == 936) return decode_gbk(bytes);
    if (const SingleByteTable* table = single_byte_table(code_page))
        return decode_single_byte(bytes, *table);
    if (std::any_of(bytes.begin(), bytes.end(), [](unsigned char b) { return b >= 0x80; }))
        throw CardError("text in code page " + std::to_string(code_page) +
                        " cannot be read: only ASCII, Windows and DOS single-byte code pages, "
                        "Mac Roman, GBK and UTF-16 are supported");
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace velquor::cards::xls
