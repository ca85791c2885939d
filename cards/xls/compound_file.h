// The compound-file container (OLE2 structured storage) that holds an .xls workbook's streams.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velquor::cards::xls {

// The first eight bytes of every compound file.
inline constexpr std::array<unsigned char, 8> kCompoundFileSignature{0xD0, 0xCF, 0x11, 0xE0,
                                                                     0xA1, 0xB1, 0x1A, 0xE1};

// A stream's contents: a view into the file when its sectors lie in order, as writers usually
// place them, else a copy.
class StreamBytes {
  public:
    explicit StreamBytes(std::span<const unsigned char> view = {}) : view_(view) {}
    explicit StreamBytes(std::vector<unsigned char> copy) : copy_(std::move(copy)), view_(copy_) {}
    StreamBytes(StreamBytes&&) = default;  // a moved vector keeps its buffer, so the view holds
    StreamBytes& operator=(StreamBytes&&) = default;
    StreamBytes(const StreamBytes&) = delete;
    StreamBytes& operator=(const StreamBytes&) = delete;

    std::span<const unsigned char> bytes() const { return view_; }

  private:
    std::vector<unsigned char> copy_;
    std::span<const unsigned char> view_;
};

// Parses the header, the sector allocation tables and the directory of a compound file held in
// memory. Every chain is bounded by the number of sectors in the file and checked for loops, so
// a forged file costs at most time and memory in proportion to its size. Throws CardError.
class CompoundFile {
  public:
    explicit CompoundFile(std::span<const unsigned char> bytes);

    // The contents of the stream directly under the root storage whose name equals `name`,
    // ignoring the letter case of ASCII letters; nothing when there is no such stream. A view
    // may point into the bytes given to the constructor.
    std::optional<StreamBytes> read_stream(std::string_view name) const;

    // Whether such a stream exists, without reading it.
    bool has_stream(std::string_view name) const;

  private:
    struct Entry {
        std::u16string name;
        std::uint8_t type = 0;
        std::uint32_t left = 0, right = 0, child = 0;
        std::uint32_t start = 0;
        std::uint64_t size = 0;
    };

    std::span<const unsigned char> sector(std::uint32_t index) const;
    std::vector<std::uint32_t> chain(std::uint32_t start, const std::vector<std::uint32_t>& table,
                                     std::size_t limit, const char* what) const;
    StreamBytes read_chain(std::uint32_t start, std::uint64_t size) const;
    StreamBytes read_mini_chain(std::uint32_t start, std::uint64_t size) const;
    void read_fat(std::span<const unsigned char> header);
    void read_directory(std::uint32_t first_sector);
    void load_mini_stream() const;
    std::vector<std::uint32_t> root_children() const;

    std::span<const unsigned char> bytes_;
    std::size_t sector_size_ = 512;
    std::size_t sector_count_ = 0;  // sectors that begin inside the file
    bool large_sizes_ = false;      // version 4: 64-bit stream sizes
    std::size_t mini_cutoff_ = 4096;
    std::uint32_t mini_fat_start_ = 0;
    std::vector<std::uint32_t> fat_;
    std::vector<Entry> entries_;
    // Read only when a small stream is asked for, so a damaged mini stream does not stop a
    // workbook whose stream lies elsewhere.
    mutable bool mini_loaded_ = false;
    mutable std::vector<std::uint32_t> mini_fat_;
    mutable StreamBytes mini_stream_;
};

}  // namespace velquor::cards::xls
