// A deflated part read in chunks from where its deflated bytes lie in the package: the read and
// close of minizip's own reader, step for step (the same input chunks, the same results, codes
// and checks), but with the checksum taken by libdeflate, which is many times quicker than
// zlib's over a part of hundreds of megabytes. Inside the package folder only.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <span>

namespace velquor::cards::package {

class PartInflater {
  public:
    // The entry's deflated data begin at `at` in `bytes`; sizes and checksum as the central
    // directory lists them.
    PartInflater(std::span<const unsigned char> bytes, std::uint64_t at,
                 std::uint64_t compressed_size, std::uint64_t size, std::uint32_t crc);
    ~PartInflater();
    PartInflater(const PartInflater&) = delete;
    PartInflater& operator=(const PartInflater&) = delete;

    // Whether the inflater could be set up (zlib had the memory).
    bool ready() const { return ready_; }
    // As unzReadCurrentFile: the bytes given, never beyond the listed size, 0 at the end, or a
    // minizip or zlib error code.
    int read(void* buffer, unsigned capacity);
    // As unzCloseCurrentFile: UNZ_CRCERROR where the listed size came out and the checksum
    // differs, UNZ_OK otherwise.
    int close() const;

  private:
    std::span<const unsigned char> bytes_;
    std::uint64_t at_;
    std::uint64_t rest_compressed_;
    std::uint64_t rest_uncompressed_;
    std::uint32_t crc_wait_;
    std::uint32_t crc_ = 0;
    z_stream stream_{};
    bool ready_ = false;
};

}  // namespace velquor::cards::package
