/*
 * Inflates one deflated part straight out of the package's bytes while keeping a running checksum
 * of the output. A caller checks ready(), calls read() until it returns 0 and then asks close()
 * for the verdict on the checksum. The counters of compressed and uncompressed bytes still to go
 * carry the state from one read() to the next.
 */
#include "cards/package/part_inflater.h"

#include <minizip/unzip.h>

#include <algorithm>

#ifdef VELQUOR_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

namespace velquor::cards::package {
namespace {

// The input chunk of minizip's reader (UNZ_BUFSIZE): where inflating fails, how much came out
// before it depends on it.
constexpr std::uint64_t kInputChunk = 16384;

std::uint32_t checksum(std::uint32_t crc, const unsigned char* bytes, std::size_t size) {
#ifdef VELQUOR_HAVE_LIBDEFLATE
    return libdeflate_crc32(crc, bytes, size);
#else
    return static_cast<std::uint32_t>(crc32_z(crc, bytes, size));
#endif
}

}  // namespace

PartInflater::PartInflater(std::span<const unsigned char> bytes, std::uint64_t at,
                           std::uint64_t compressed_size, std::uint64_t size, std::uint32_t crc)
    : bytes_(bytes),
      at_(at),
      rest_compressed_(compressed_size),
      rest_uncompressed_(size),
      crc_wait_(crc) {
    // Negative window bits mean bare deflate data without a zlib header or trailer, which is how a
    // zip holds it, so zlib checks no checksum of its own here.
    ready_ = inflateInit2(&stream_, -MAX_WBITS) == Z_OK;
}

PartInflater::~PartInflater() {
    if (ready_) inflateEnd(&stream_);
}

int PartInflater::read(void* buffer, unsigned capacity) {
    if (capacity == 0) return 0;
    stream_.next_out = static_cast<Bytef*>(buffer);
    // No more comes out than the listed size: the rest, if any, fails the checksum.
    stream_.avail_out = static_cast<uInt>(std::min<std::uint64_t>(capacity, rest_uncompressed_));
    unsigned given = 0;
    int err = Z_OK;
    while (stream_.avail_out > 0) {
        if (stream_.avail_in == 0 && rest_compressed_ > 0) {
            // 40000 compressed bytes are fed as 16384, 16384 and 7232. Testing at_ against the
            // size first keeps the subtraction in the next check from wrapping.
            const std::uint64_t chunk = std::min(kInputChunk, rest_compressed_);
            if (at_ > bytes_.size() || chunk > bytes_.size() - at_) return UNZ_ERRNO;
            // zlib reads its input without changing it.
            stream_.next_in = const_cast<Bytef*>(bytes_.data() + at_);
            stream_.avail_in = static_cast<uInt>(chunk);
            at_ += chunk;
            rest_compressed_ -= chunk;
        }
        const uLong total_before = stream_.total_out;
        const Bytef* const out_before = stream_.next_out;
        err = inflate(&stream_, Z_SYNC_FLUSH);
        if (err >= 0 && stream_.msg != nullptr) err = Z_DATA_ERROR;
        const auto out = static_cast<unsigned>(stream_.total_out - total_before);
        crc_ = checksum(crc_, out_before, out);
        rest_uncompressed_ -= out;
        given += out;
        // If the stream ends after giving bytes, they are returned now and the next call reports
        // the end.
        if (err == Z_STREAM_END) return given == 0 ? UNZ_EOF : static_cast<int>(given);
        if (err != Z_OK) break;
    }
    // An error replaces the count, so bytes this call already wrote are not reported.
    return err == Z_OK ? static_cast<int>(given) : err;
}

int PartInflater::close() const {
    return rest_uncompressed_ == 0 && crc_ != crc_wait_ ? UNZ_CRCERROR : UNZ_OK;
}

}  // namespace velquor::cards::package
