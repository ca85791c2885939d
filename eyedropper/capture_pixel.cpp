#include "eyedropper/capture_pixel.h"

#include <cstdint>
#include <cstring>

#include <QFile>

namespace velquor {

namespace {

std::uint32_t big_endian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// The image data of all IDAT chunks in order, read as one stream.
class IdatStream {
  public:
    IdatStream(const unsigned char* file, std::size_t size, std::size_t first_chunk)
        : file_(file), size_(size), next_chunk_(first_chunk) {}

    // Skips `count` bytes; false where the data end first.
    bool skip(std::uint64_t count) {
        while (count > 0) {
            if (left_ == 0 && !next()) return false;
            const std::uint64_t step = count < left_ ? count : left_;
            at_ += step;
            left_ -= step;
            count -= step;
        }
        return true;
    }

    bool read(unsigned char* out, std::size_t count) {
        while (count > 0) {
            if (left_ == 0 && !next()) return false;
            const std::size_t step = count < left_ ? count : static_cast<std::size_t>(left_);
            std::memcpy(out, file_ + at_, step);
            out += step;
            at_ += step;
            left_ -= step;
            count -= step;
        }
        return true;
    }

  private:
    // Moves to the data of the next IDAT chunk.
    bool next() {
        for (;;) {
            if (next_chunk_ + 12 > size_) return false;
            const std::uint32_t length = big_endian(file_ + next_chunk_);
            const unsigned char* type = file_ + next_chunk_ + 4;
            const std::size_t data = next_chunk_ + 8;
            if (length > size_ - data || size_ - data - length < 4) return false;
            next_chunk_ = data + length + 4;
            if (std::memcmp(type, "IEND", 4) == 0) return false;
            if (std::memcmp(type, "IDAT", 4) != 0 || length == 0) continue;
            at_ = data;
            left_ = length;
            return true;
        }
    }

    const unsigned char* file_;
    std::size_t size_;
    std::size_t next_chunk_;
    std::size_t at_ = 0;
    std::uint64_t left_ = 0;
};

}  // namespace

std::optional<QRgb> read_capture_pixel(const QString& path, int x, int y) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const qint64 size = file.size();
    uchar* mapped = size > 33 ? file.map(0, size) : nullptr;
    if (mapped == nullptr) return std::nullopt;
    const auto* bytes = static_cast<const unsigned char*>(mapped);
    const auto total = static_cast<std::size_t>(size);

    // Signature, then IHDR: width, height, 8 bits, colour type 2 (RGB), no interlace.
    if (std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8) != 0 || big_endian(bytes + 8) != 13 ||
        std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return std::nullopt;
    const std::uint32_t width = big_endian(bytes + 16), height = big_endian(bytes + 20);
    if (bytes[24] != 8 || bytes[25] != 2 || bytes[28] != 0 || x < 0 || y < 0 ||
        static_cast<std::uint32_t>(x) >= width || static_cast<std::uint32_t>(y) >= height)
        return std::nullopt;
    const std::uint64_t row_bytes = 1 + std::uint64_t{width} * 3;
    const std::uint64_t row_start = static_cast<std::uint64_t>(y) * row_bytes;
    const std::uint64_t target = row_start + 1 + static_cast<std::uint64_t>(x) * 3;

    IdatStream stream(bytes, total, 33);
    unsigned char header[5];
    // The zlib header: deflate, no preset dictionary.
    if (!stream.read(header, 2) || (header[0] & 0x0F) != 8 || (header[1] & 0x20) != 0)
        return std::nullopt;
    // Stored blocks, each byte-aligned: BFINAL/BTYPE, LEN, NLEN, then LEN bytes as they are.
    std::uint64_t position = 0;  // of the block's first byte in the image data
    bool filter_checked = false;
    unsigned char pixel[3];
    std::uint64_t have = 0;  // bytes of the pixel read so far (it may straddle two blocks)
    for (;;) {
        if (!stream.read(header, 5) || (header[0] & 0xFE) != 0) return std::nullopt;
        const std::uint32_t length = header[1] | (std::uint32_t{header[2]} << 8);
        const std::uint32_t check = header[3] | (std::uint32_t{header[4]} << 8);
        if ((length ^ 0xFFFF) != check) return std::nullopt;
        const std::uint64_t end = position + length;
        std::uint64_t offset = position;  // where the stream stands in the image data
        // The row's filter byte must be 0: no filter, the bytes are the pixels.
        if (!filter_checked && row_start < end) {
            unsigned char filter;
            if (!stream.skip(row_start - offset) || !stream.read(&filter, 1) || filter != 0)
                return std::nullopt;
            offset = row_start + 1;
            filter_checked = true;
        }
        while (have < 3 && target + have < end) {
            if (!stream.skip(target + have - offset) || !stream.read(pixel + have, 1))
                return std::nullopt;
            offset = target + have + 1;
            ++have;
        }
        if (have == 3) return qRgb(pixel[0], pixel[1], pixel[2]);
        if ((header[0] & 1) != 0 || !stream.skip(end - offset)) return std::nullopt;
        position = end;
    }
}

}  // namespace velquor
