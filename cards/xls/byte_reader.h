// Little-endian reads over a byte span that throw CardError instead of running past its end.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "cards/sheet/sheet.h"

namespace velquor::cards::xls {

// Builds the value from single bytes, so `p` needs no alignment and the host's byte order does not
// matter: 34 12 gives 0x1234. The caller must have checked that the bytes exist.
inline std::uint16_t load_u16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t load_u32(const unsigned char* p) {
    // Each byte is widened before the shift; as an int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::uint64_t load_u64(const unsigned char* p) {
    return static_cast<std::uint64_t>(load_u32(p)) |
           (static_cast<std::uint64_t>(load_u32(p + 4)) << 32);
}

inline double load_f64(const unsigned char* p) {
    const std::uint64_t bits = load_u64(p);
    double value;
    // Copies the bit pattern; reading the integer through a double pointer would break the
    // aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Sequential reads of one record's fields; `what` names the record in the error message.
class ByteReader {
  public:
    ByteReader(std::span<const unsigned char> bytes, const char* what)
        : bytes_(bytes), what_(what) {}

    std::size_t remaining() const { return bytes_.size() - pos_; }
    std::size_t position() const { return pos_; }

    std::uint8_t u8() {
        need(1);
        return bytes_[pos_++];
    }
    std::uint16_t u16() {
        need(2);
        const std::uint16_t value = load_u16(bytes_.data() + pos_);
        pos_ += 2;
        return value;
    }
    std::uint32_t u32() {
        need(4);
        const std::uint32_t value = load_u32(bytes_.data() + pos_);
        pos_ += 4;
        return value;
    }
    double f64() {
        need(8);
        const double value = load_f64(bytes_.data() + pos_);
        pos_ += 8;
        return value;
    }
    // The part is a view into the same bytes, not a copy, so it must not outlive them.
    std::span<const unsigned char> take(std::size_t count) {
        need(count);
        const auto part = bytes_.subspan(pos_, count);
        pos_ += count;
        return part;
    }
    std::span<const unsigned char> rest() { return take(remaining()); }

  private:
    void need(std::size_t count) const {
        // Compares with what is left, since `pos_ + count` could wrap for a huge count. It runs
        // before `pos_` moves, so a failed read leaves the position unchanged.
        if (count > remaining()) throw CardError(std::string("truncated ") + what_);
    }

    std::span<const unsigned char> bytes_;
    std::size_t pos_ = 0;
    const char* what_;
};

}  // namespace velquor::cards::xls
