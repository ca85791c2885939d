// Read-only access to the parts of a zip package held in memory, each inflated in chunks, through
// minizip (zlib's own zip reader: a small library that brings no other, where libzip brought a
// cryptography library whose loading alone cost as much as reading a small card).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velquor::cards::package {

// Inflated size limits, counted as the bytes come out whatever the zip declares: they stop a
// zip bomb. The parts that grow with the card (the sheet, the shared strings) take about 200
// bytes a colour, some 200 MB for a million colours, more with long names written inline; what
// they keep is bounded by the readers' KeptBudget, so their limit only bounds the time spent
// and grows with the package, at a ratio no real card's XML compresses beyond.
inline constexpr std::uint64_t kMaxPartBytes = std::uint64_t{64} << 20;
inline constexpr std::uint64_t kMaxCellPartBytes = std::uint64_t{256} << 20;
inline constexpr std::uint64_t kCellPartBytesPerPackageByte = 32;
inline constexpr std::uint64_t kMaxCellPartBytesAtAll = std::uint64_t{4} << 30;

// More entries than any workbook holds; the package keeps a record of every entry in the central
// directory, so a package claiming millions is refused before it is opened.
inline constexpr std::uint64_t kMaxZipEntries = 100000;

// One part opened for reading. Inflates on demand, so a part never sits in memory whole,
// and stops with CardError once more than its limit came out.
struct OpenEntry;  // the zip reader's own, over the package's bytes
class PartInflater;

class ZipPackage;

class PartStream {
  public:
    // `inflater`, for a deflated part, reads it (`entry` then opened raw); otherwise the zip
    // reader reads the entry.
    PartStream(const ZipPackage& package, std::unique_ptr<OpenEntry> entry,
               std::unique_ptr<PartInflater> inflater, std::string part_name,
               std::uint64_t max_bytes, std::uint64_t declared_size);
    ~PartStream();
    PartStream(const PartStream&) = delete;
    PartStream& operator=(const PartStream&) = delete;

    // Fills up to `capacity` bytes; returns 0 at the end of the part.
    std::size_t read(void* buffer, std::size_t capacity);

    const std::string& part_name() const { return part_name_; }

    // The inflated size the zip declares, at most the limit: a hint for reserving memory,
    // never trusted as the real size.
    std::uint64_t size_hint() const { return declared_size_; }

  private:
    const ZipPackage& package_;
    std::unique_ptr<OpenEntry> entry_;
    std::unique_ptr<PartInflater> inflater_;
    std::string part_name_;
    std::uint64_t max_bytes_;
    std::uint64_t declared_size_;
    std::uint64_t total_ = 0;
};

// A part's inflated bytes.
struct WholePart {
    struct Free {
        void operator()(char* bytes) const { std::free(bytes); }
    };
    // `size` bytes, in memory the kernel may back with large pages.
    static std::unique_ptr<char, Free> allocate(std::size_t size);

    std::unique_ptr<char, Free> bytes;
    std::size_t size = 0;

    std::string_view text() const { return {bytes.get(), size}; }
};

class ZipPackage {
  public:
    // Throws CardError for anything that is not a readable zip archive, and for an archive
    // that holds two parts whose names differ only in letter case or in "\" against "/".
    explicit ZipPackage(std::span<const unsigned char> bytes);
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    // The entry that holds the part, looked up case-insensitively with "\" read as "/".
    std::optional<std::uint64_t> find(std::string_view part_name) const;

    // Throws CardError when the entry cannot be opened (encrypted, unknown compression).
    PartStream open(std::uint64_t entry, std::string_view part_name,
                    std::uint64_t max_bytes = kMaxPartBytes) const;

    // The part inflated in one go, where the zip declares it deflated, unencrypted and at
    // most `max_bytes` long; null where it does not, where the build has no libdeflate, and
    // where the data do not inflate to exactly the declared size and checksum (open() then
    // reads the part and says what is wrong with it). Defined in whole_part.cpp.
    std::unique_ptr<WholePart> inflate_whole(std::uint64_t entry, std::uint64_t max_bytes) const;

    // The inflated limit of a part that grows with the card, for this package's size.
    std::uint64_t cell_part_limit() const;

    // What the central directory says of an entry.
    struct Entry {
        std::uint64_t directory_offset = 0;  // where its central directory record stands
        std::uint64_t number = 0;            // its place among the records
        std::uint64_t compressed_size = 0;
        std::uint64_t size = 0;
        std::uint32_t crc = 0;
        std::uint32_t method = 0;
        bool encrypted = false;
    };

    // Takes back a reader whose entry is read (or left), for another part.
    void give_back(std::unique_ptr<OpenEntry> entry) const;

  private:
    // The entry, made current in a reader no other part is using: readers of two parts (one on
    // a second thread) never share one.
    std::unique_ptr<OpenEntry> open_entry(std::uint64_t entry, bool raw) const;

    std::span<const unsigned char> bytes_;
    // libdeflate's state for inflate_whole, made at its first call and kept for the next part.
    struct Decompressor;
    struct DropDecompressor {
        void operator()(Decompressor* decompressor) const;
    };
    mutable std::mutex decompressor_lock_;
    mutable std::unique_ptr<Decompressor, DropDecompressor> decompressor_;
    mutable std::mutex idle_lock_;
    mutable std::vector<std::unique_ptr<OpenEntry>> idle_;    // readers no part is using
    std::vector<Entry> listed_;                               // by entry index
    std::unordered_map<std::string, std::uint64_t> entries_;  // part_key -> entry index
};

}  // namespace velquor::cards::package
