// The EXIF orientation read from a JPEG's own bytes, where a decoder gives none.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/photo/exif_orientation.h"

namespace velquor::app {
namespace {

using Bytes = std::vector<unsigned char>;

// Takes `a` by value and appends to that copy, so shared pieces such as kStart can be used in many
// sums without changing.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Takes a std::string so that zero bytes survive, provided the caller gives the length, as with
// "Exif\0\0" and 6.
Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A segment with its marker and length.
Bytes segment(unsigned char marker, const Bytes& payload) {
    // The length counts its own two bytes but not the marker, and is high byte first whatever the
    // order inside the payload: 14 bytes of payload give 00 10.
    const std::size_t length = payload.size() + 2;
    return Bytes{0xFF, marker, static_cast<unsigned char>(length >> 8),
                 static_cast<unsigned char>(length & 0xFF)} +
           payload;
}

// APP1 "Exif" with one directory of `entries` (tag, type, count, value), in either byte order.
Bytes exif(bool big_endian, const std::vector<std::array<unsigned, 4>>& entries) {
    const auto u16 = [&](unsigned v) {
        return big_endian
                   ? Bytes{static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)}
                   : Bytes{static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    };
    // Orders the two halves and leaves the bytes within them to u16: 8 becomes 00 00 00 08 or 08
    // 00 00 00.
    const auto u32 = [&](unsigned v) {
        return big_endian ? u16(v >> 16) + u16(v & 0xFFFF) : u16(v & 0xFFFF) + u16(v >> 16);
    };
    // The directory offset 8 counts from the byte-order mark, so the directory follows the 8-byte
    // header directly.
    Bytes tiff = text(big_endian ? "MM" : "II") + u16(42) + u32(8) + u16(entries.size());
    // Each entry takes 12 bytes. A short value fills the first two of its four value bytes in
    // either order, so the padding comes last.
    for (const auto& [tag, type, count, value] : entries)
        tiff = tiff + u16(tag) + u16(type) + u32(count) + u16(value) + u16(0);
    tiff = tiff + u32(0);
    return segment(0xE1, text(std::string("Exif\0\0", 6)) + tiff);
}

const Bytes kStart = {0xFF, 0xD8};
const Bytes kJfif = segment(0xE0, text(std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14)));
const Bytes kScan = segment(0xDA, Bytes(10, 0)) + Bytes{0x12, 0x34, 0xFF, 0xD9};

TEST(ExifOrientation, TheTagOfEitherByteOrderAfterOtherSegments) {
    EXPECT_EQ(exif_orientation(kStart + exif(true, {{0x0112, 3, 1, 6}}) + kScan), 6);
    EXPECT_EQ(exif_orientation(kStart + kJfif + exif(false, {{0x0112, 3, 1, 8}}) + kScan), 8);
    // Among other tags of the directory.
    EXPECT_EQ(exif_orientation(kStart + exif(true, {{0x010F, 2, 4, 0}, {0x0112, 3, 1, 3}}) + kScan),
              3);
}

TEST(ExifOrientation, OneWhereThereIsNoneOrItCannotBeTrusted) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // A valid file that would give 6. Its first 24 bytes end just after the first entry's tag: 12
    // up to the TIFF header, 8 for that header, 2 for the count and 2 for the tag.
    const Bytes turned = kStart + exif(true, {{0x0112, 3, 1, 6}}) + kScan;
    const std::vector<Case> cases = {
        {"no EXIF", kStart + kJfif + kScan},
        {"no JPEG", text("not a jpeg at all")},
        {"out of range", kStart + exif(true, {{0x0112, 3, 1, 9}}) + kScan},
        {"not a SHORT", kStart + exif(true, {{0x0112, 4, 1, 6}}) + kScan},
        {"after the scan", kStart + kScan + exif(true, {{0x0112, 3, 1, 6}})},
        {"cut in the directory", Bytes(turned.begin(), turned.begin() + 24)},
        {"a length past the end", kStart + Bytes{0xFF, 0xE1, 0xFF, 0xFF, 'E', 'x'}},
    };
    // 1 is EXIF's value for an upright picture, so an unusable tag leaves the photo unturned.
    for (const Case& c : cases) EXPECT_EQ(exif_orientation(c.bytes), 1) << c.what;
}

}  // namespace
}  // namespace velquor::app
