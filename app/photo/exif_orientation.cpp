/*
 * Walks the marker segments at the head of a JPEG up to the first APP1 "Exif" segment, then
 * searches the TIFF directory inside it for the orientation tag. The bytes passed on start after
 * the six-byte signature, so TIFF offsets count from the block's own start. Reads through u16 and
 * u32 check no bounds, so each caller proves the range first. Whatever does not parse ends the
 * search with 1, the upright orientation.
 */
#include "app/photo/exif_orientation.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace velquor::app {

namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShort = 3;

struct Tiff {
    std::span<const unsigned char> bytes;
    bool big_endian;

    // Subtracts instead of adding, so that a huge offset from the file cannot wrap around and
    // pass.
    bool has(std::size_t at, std::size_t size) const {
        return at <= bytes.size() && size <= bytes.size() - at;
    }
    std::uint16_t u16(std::size_t at) const {
        return big_endian ? static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1])
                          : static_cast<std::uint16_t>(bytes[at + 1] << 8 | bytes[at]);
    }
    std::uint32_t u32(std::size_t at) const {
        return big_endian ? std::uint32_t{u16(at)} << 16 | u16(at + 2)
                          : std::uint32_t{u16(at + 2)} << 16 | u16(at);
    }
};

// The orientation in an EXIF block's TIFF data; 1 where it has none.
int orientation_in(std::span<const unsigned char> tiff_bytes) {
    if (tiff_bytes.size() < 8) return 1;
    Tiff tiff{tiff_bytes, tiff_bytes[0] == 'M'};
    if (!(tiff_bytes[0] == tiff_bytes[1] && (tiff_bytes[0] == 'M' || tiff_bytes[0] == 'I')) ||
        tiff.u16(2) != 42)
        return 1;
    const std::size_t directory = tiff.u32(4);
    if (!tiff.has(directory, 2)) return 1;
    const std::size_t entries = tiff.u16(directory);
    for (std::size_t i = 0; i < entries; ++i) {
        // Entries are 12 bytes after a two-byte count: with the directory at 8, entry 1 starts at
        // 8 + 2 + 12 = 22.
        const std::size_t entry = directory + 2 + i * 12;
        if (!tiff.has(entry, 12)) return 1;
        if (tiff.u16(entry) != kOrientationTag) continue;
        if (tiff.u16(entry + 2) != kShort || tiff.u32(entry + 4) != 1) return 1;
        // A single SHORT fills the first two of the four value bytes in either byte order.
        const int orientation = tiff.u16(entry + 8);
        return orientation >= 1 && orientation <= 8 ? orientation : 1;
    }
    return 1;
}

}  // namespace

int exif_orientation(std::span<const unsigned char> jpeg) {
    if (jpeg.size() < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) return 1;
    // The markers before the first scan, each with its length; APP1 "Exif" holds the block.
    std::size_t at = 2;
    while (at + 4 <= jpeg.size()) {
        if (jpeg[at] != 0xFF) return 1;
        const unsigned char marker = jpeg[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return 1;
        const std::size_t length = std::size_t{jpeg[at + 2]} << 8 | jpeg[at + 3];
        // The length counts its own two bytes, so 2 means an empty payload and anything less is
        // malformed.
        if (length < 2 || length > jpeg.size() - at - 2) return 1;
        const std::span<const unsigned char> payload = jpeg.subspan(at + 4, length - 2);
        if (marker == 0xE1 && payload.size() >= 6 &&
            std::memcmp(payload.data(), "Exif\0\0", 6) == 0)
            return orientation_in(payload.subspan(6));
        at += 2 + length;
    }
    return 1;
}

}  // namespace velquor::app
