/*
 * Decodes the strings of BIFF records, whose bytes may be spread over a record and its CONTINUE
 * records. A reader treats these payloads as one run of bytes, with a segment index and a position
 * inside it as its state. Numbers and skipped data cross a boundary unnoticed, but characters do
 * not, since each continuation of them starts with an option byte of its own. Characters gather as
 * UTF-16 units and become UTF-8 once the string is complete.
 */
#include "cards/xls/biff_strings.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "cards/sheet/sheet.h"
#include "core/text/code_pages.h"

namespace velquor::cards::xls {
namespace {

constexpr std::uint8_t kHighByte = 0x01;  // characters stored in two bytes
constexpr std::uint8_t kPhonetic = 0x04;  // phonetic data follows the characters
constexpr std::uint8_t kRichText = 0x08;  // formatting runs follow the characters

[[noreturn]] void truncated() { throw CardError("a string runs past the end of its record"); }

}  // namespace

ContinuedReader::ContinuedReader(std::vector<std::span<const unsigned char>> segments)
    : segments_(std::move(segments)) {}

// Moves on only when the current segment is used up, and passes over empty ones. After true, at
// least one byte can be read at pos_.
bool ContinuedReader::advance() {
    while (segment_ < segments_.size() && pos_ >= segments_[segment_].size()) {
        ++segment_;
        pos_ = 0;
    }
    return segment_ < segments_.size();
}

bool ContinuedReader::at_end() { return !advance(); }

// Counts the bytes left in all segments, including option bytes between characters, so it is an
// upper bound for text.
std::size_t ContinuedReader::remaining() const {
    std::size_t total = 0;
    for (std::size_t i = segment_; i < segments_.size(); ++i) total += segments_[i].size();
    return segment_ < segments_.size() ? total - pos_ : 0;
}

std::uint8_t ContinuedReader::u8() {
    if (!advance()) truncated();
    return segments_[segment_][pos_++];
}

std::uint16_t ContinuedReader::u16() {
    // Read in a statement of its own, because the operands of | have no fixed order of evaluation.
    // The two bytes may lie in different segments.
    const std::uint16_t low = u8();
    return static_cast<std::uint16_t>(low | (u8() << 8));
}

std::uint32_t ContinuedReader::u32() {
    const std::uint32_t low = u16();
    return low | (static_cast<std::uint32_t>(u16()) << 16);
}

void ContinuedReader::skip(std::size_t count) {
    while (count > 0) {
        if (!advance()) truncated();
        const std::size_t step = std::min(count, segments_[segment_].size() - pos_);
        pos_ += step;
        count -= step;
    }
}

void ContinuedReader::characters(std::size_t count, bool two_bytes) {
    while (count > 0) {
        if (segment_ >= segments_.size()) truncated();
        // Tested before advance() is called, as that would cross the boundary silently and the
        // option byte would be taken for a character.
        if (pos_ >= segments_[segment_].size()) {
            // The characters go on in the next CONTINUE, behind a fresh option byte.
            if (!advance()) truncated();
            // The width may change here, so one string can be part one-byte and part two-byte. The
            // loop then starts over, as the segment may hold nothing but this byte.
            two_bytes = (segments_[segment_][pos_++] & kHighByte) != 0;
            continue;
        }
        const auto bytes = segments_[segment_].subspan(pos_);
        const std::size_t unit = two_bytes ? 2 : 1;
        const std::size_t available = std::min(count, bytes.size() / unit);
        // With 5 bytes left in two-byte form, 2 characters are taken and the next round finds a
        // lone byte, which ends here.
        if (available == 0) throw CardError("a string is split inside a character");
        const std::size_t start = units_.size();
        // Grows by the characters present, not by the declared count, so a forged count cannot
        // claim memory.
        units_.resize(start + available);
        char16_t* out = units_.data() + start;
        if (two_bytes) {
            for (std::size_t i = 0; i < available; ++i)
                out[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        } else {
            std::copy(bytes.begin(), bytes.begin() + available, out);  // Latin-1
        }
        pos_ += available * unit;
        count -= available;
    }
}

std::string ContinuedReader::unicode_string(bool short_length) {
    const std::size_t count = short_length ? u8() : u16();
    // An empty string at the very end of its record may come without its option byte, which
    // would say nothing of no characters: other readers read "", and so does this one.
    if (count == 0 && at_end()) return {};
    const std::uint8_t options = u8();
    // Both sizes stand before the characters, though the data they measure follows them, so they
    // are read now and skipped afterwards, at 4 bytes a run.
    const std::size_t runs = (options & kRichText) ? u16() : 0;
    const std::size_t phonetic = (options & kPhonetic) ? u32() : 0;
    // characters() appends, so units left from the previous string must go first.
    units_.clear();
    characters(count, (options & kHighByte) != 0);
    skip(runs * 4);
    skip(phonetic);
    std::string text;
    append_utf16(text, units_);
    return text;
}

std::string read_unicode_string(ByteReader& reader) {
    // A single segment: a string that runs beyond this record is refused as truncated.
    ContinuedReader continued({reader.rest()});
    return continued.unicode_string();
}

std::string read_byte_string(ByteReader& reader, std::uint16_t code_page, bool short_length) {
    // The length counts bytes, not characters: two Chinese characters in GBK count as 4.
    const std::size_t count = short_length ? reader.u8() : reader.u16();
    std::optional<std::string> text = decode_code_page(reader.take(count), code_page);
    if (!text) {
        throw CardError("text in code page " + std::to_string(code_page) +
                        " cannot be read: only ASCII, Windows and DOS single-byte code pages, "
                        "Mac Roman, GBK and UTF-16 are supported");
    }
    return std::move(*text);
}

}  // namespace velquor::cards::xls
