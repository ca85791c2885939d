/*
 * Opens a compound file held in memory and finds the streams under its root storage by name. The
 * constructor checks the header, then builds the sector table, then the directory, and each step
 * relies on the one before. A lookup walks the root's children and reads small streams from the
 * mini stream and larger ones from the file's own sectors. Both ways follow a chain of sector
 * numbers and compare its length with the stream's size. The mini stream is loaded at the first
 * small read and kept for later ones.
 */
#include "cards/xls/compound_file.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "cards/sheet/kept_budget.h"
#include "cards/sheet/sheet.h"
#include "cards/xls/byte_reader.h"
#include "core/text/ascii_case.h"

namespace velquor::cards::xls {
namespace {

constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kHeaderDifatEntries = 109;
constexpr std::size_t kDirectoryEntrySize = 128;
constexpr std::size_t kMiniSectorSize = 64;

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
// Same value as kNoStream, but in another number space: this one marks a slot in a sector table,
// the other a missing link between directory entries.
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;

constexpr std::uint8_t kStreamType = 2;
constexpr std::uint8_t kRootType = 5;

[[noreturn]] void corrupt(const std::string& what) {
    throw CardError("corrupt compound file: " + what);
}

std::vector<std::uint32_t> u32_entries(std::span<const unsigned char> bytes) {
    // Bytes at the end that do not fill four are dropped, which can happen when the file's last
    // sector is cut short.
    std::vector<std::uint32_t> entries(bytes.size() / 4);
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i] = load_u32(bytes.data() + 4 * i);
    return entries;
}

// Sectors that hold `size` bytes, without the wrap of (size + sector - 1) / sector.
std::uint64_t sectors_for(std::uint64_t size, std::uint64_t sector) {
    // For 513 bytes in sectors of 512 this is 1 + 1 = 2; a size of 0 needs no sector.
    return size / sector + (size % sector != 0 ? 1 : 0);
}

}  // namespace

CompoundFile::CompoundFile(std::span<const unsigned char> bytes) : bytes_(bytes) {
    if (bytes.size() < kHeaderSize)
        throw CardError(Fault::not_a_workbook, "the file is too short to be an .xls workbook");
    if (!std::equal(kCompoundFileSignature.begin(), kCompoundFileSignature.end(), bytes.begin()))
        throw CardError(Fault::not_a_workbook, "the file is not a compound file");
    const auto header = bytes.first(kHeaderSize);
    if (load_u16(header.data() + 28) != 0xFFFE) corrupt("bad byte-order mark");
    const std::uint16_t sector_shift = load_u16(header.data() + 30);
    // The size is stored as a power of two: 9 means 512 bytes and 12 means 4096. Checking it here
    // also keeps the shift below in range.
    if (sector_shift != 9 && sector_shift != 12) corrupt("unsupported sector size");
    if (load_u16(header.data() + 32) != 6) corrupt("unsupported mini sector size");
    sector_size_ = std::size_t{1} << sector_shift;
    large_sizes_ = sector_shift == 12;
    // Sector i begins at (i + 1) * sector size; a last sector cut short still counts.
    sector_count_ = bytes.size() > sector_size_ ? (bytes.size() - 1) / sector_size_ : 0;
    mini_cutoff_ = load_u32(header.data() + 56);
    mini_fat_start_ = load_u32(header.data() + 60);

    // The directory is itself a chain of sectors, so the sector table must be complete before
    // read_directory follows it.
    read_fat(header);
    read_directory(load_u32(header.data() + 48));
}

std::span<const unsigned char> CompoundFile::sector(std::uint32_t index) const {
    // A file of 1537 bytes with 512-byte sectors has (1537 - 1) / 512 = 3 sectors, and sector 2
    // holds a single byte. The check keeps the offset inside the file, so the subtraction below
    // cannot wrap; callers must expect a short last sector.
    if (index >= sector_count_) corrupt("sector number out of range");
    const std::size_t offset = (std::size_t{index} + 1) * sector_size_;
    return bytes_.subspan(offset, std::min(sector_size_, bytes_.size() - offset));
}

// Follows the links from `start`, where table[n] is the sector after n, and returns the sector
// numbers in order. It stops at the end mark or at `max_length`, whichever comes first, so callers
// that need an exact count must check for a shorter result.
std::vector<std::uint32_t> CompoundFile::chain(std::uint32_t start,
                                               const std::vector<std::uint32_t>& table,
                                               std::size_t max_length, const char* what) const {
    std::vector<std::uint32_t> sectors;
    std::vector<bool> seen(table.size());
    for (std::uint32_t at = start; at != kEndOfChain && sectors.size() < max_length;
         at = table[at]) {
        // This must precede both lookups by `at`. It also catches a link to a free sector, whose
        // mark is larger than any table index.
        if (at >= table.size()) corrupt(std::string(what) + " chain points outside the file");
        if (seen[at]) corrupt(std::string(what) + " chain loops");
        seen[at] = true;
        sectors.push_back(at);
    }
    return sectors;
}

void CompoundFile::read_fat(std::span<const unsigned char> header) {
    // Only as many FAT sectors as it takes to describe every sector in the file matter; a
    // forged count or DIFAT chain cannot make us read more.
    const std::size_t per_sector = sector_size_ / 4;
    // With 512-byte sectors a FAT sector describes 128 sectors, so a file of 1000 sectors needs 8
    // of them.
    const std::size_t needed = sectors_for(sector_count_, per_sector);
    const std::size_t claimed = load_u32(header.data() + 44);
    const std::size_t wanted = std::min(needed, claimed);

    std::vector<std::uint32_t> fat_sectors;
    auto take = [&](std::uint32_t index) {
        // Unused DIFAT slots are free; skipping them rather than stopping costs nothing.
        if (fat_sectors.size() >= wanted || index == kFreeSector || index == kEndOfChain) return;
        if (index >= sector_count_) corrupt("FAT sector number out of range");
        fat_sectors.push_back(index);
    };
    for (std::size_t i = 0; i < kHeaderDifatEntries; ++i)
        take(load_u32(header.data() + 76 + 4 * i));

    // Marks the DIFAT sectors already visited. A sector of nothing but free slots adds no FAT
    // sector, so the loop's size test alone would not end a cycle.
    std::vector<bool> seen(sector_count_);
    std::uint32_t difat = load_u32(header.data() + 68);
    while (fat_sectors.size() < wanted && difat != kEndOfChain && difat != kFreeSector) {
        if (difat >= sector_count_) corrupt("DIFAT sector number out of range");
        if (seen[difat]) corrupt("DIFAT chain loops");
        seen[difat] = true;
        const auto entries = sector(difat);
        // The link to the next DIFAT sector is in the last four bytes, so a short sector cannot be
        // used.
        if (entries.size() < sector_size_) corrupt("DIFAT sector cut short");
        // The last slot is the link and not a FAT sector, so a 512-byte sector supplies 127
        // entries.
        for (std::size_t i = 0; i + 1 < per_sector; ++i) take(load_u32(entries.data() + 4 * i));
        difat = load_u32(entries.data() + 4 * (per_sector - 1));
    }

    fat_.reserve(fat_sectors.size() * per_sector);
    // The order of the list matters: entry n of the joined table describes sector n. If the list
    // is too short, the sectors past the table's end are rejected by chain().
    for (std::uint32_t index : fat_sectors) {
        const auto entries = u32_entries(sector(index));
        fat_.insert(fat_.end(), entries.begin(), entries.end());
    }
    // Entries for sectors past the end of the file describe nothing we can read.
    if (fat_.size() > sector_count_) fat_.resize(sector_count_);
}

StreamBytes CompoundFile::read_chain(std::uint32_t start, std::uint64_t size) const {
    // An empty stream has no sectors, so its start is not looked at. From here on at least one
    // sector is needed, which front() below relies on.
    if (size == 0) return StreamBytes();
    // Sizes are 64 bits in version 4 files: rounding up by adding first would wrap near 2^64.
    if (size > bytes_.size()) corrupt("a stream is larger than the file");
    const std::uint64_t sectors_needed = sectors_for(size, sector_size_);
    if (sectors_needed > sector_count_) corrupt("a stream is larger than the file");
    const auto sectors = chain(start, fat_, sectors_needed, "stream");
    if (sectors.size() < sectors_needed) corrupt("a stream is shorter than its size");
    const std::size_t first_offset = (std::size_t{sectors.front()} + 1) * sector_size_;
    // Searches for the first break in the run: 5, 6, 7 is in order, 5, 6, 9 is not, and a single
    // sector counts as in order.
    const bool in_order =
        std::adjacent_find(sectors.begin(), sectors.end(), [](std::uint32_t a, std::uint32_t b) {
            return b != a + 1;
        }) == sectors.end();
    if (in_order) {
        // The last sector may be cut short, so a chain of the right length can still lack bytes at
        // its end.
        if (bytes_.size() - first_offset < size) throw CardError("the file is truncated");
        return StreamBytes(bytes_.subspan(first_offset, static_cast<std::size_t>(size)));
    }
    // Copying a scattered stream costs its size in memory: no workbook stream that a card
    // could fill comes near the budget of what a reader keeps.
    if (size > KeptBudget::kMaxBytes)
        throw CardError("a stream scattered over the file is too large to be a colour card");
    std::vector<unsigned char> data;
    data.reserve(static_cast<std::size_t>(size));
    for (std::uint32_t index : sectors) {
        const auto bytes = sector(index);
        // A whole sector each time but the last: 1000 bytes are copied as 512 and then 488.
        const std::size_t want = std::min<std::uint64_t>(sector_size_, size - data.size());
        if (bytes.size() < want) throw CardError("the file is truncated");
        data.insert(data.end(), bytes.begin(), bytes.begin() + want);
    }
    return StreamBytes(std::move(data));
}

void CompoundFile::read_directory(std::uint32_t first_sector) {
    const auto sectors = chain(first_sector, fat_, fat_.size(), "directory");
    for (std::uint32_t index : sectors) {
        const auto bytes = sector(index);
        // Entries are stored even when unused, because the sibling and child links are positions
        // in this list. An incomplete entry at the end of a short sector is left out.
        for (std::size_t at = 0; at + kDirectoryEntrySize <= bytes.size();
             at += kDirectoryEntrySize) {
            const unsigned char* raw = bytes.data() + at;
            Entry entry;
            // The length is in bytes and the name field holds 64, so a larger value is cut to the
            // field.
            const std::size_t name_bytes = std::min<std::size_t>(load_u16(raw + 64), 64);
            // Testing `i + 1` keeps an odd length from reading half a unit. The stored length
            // counts the terminating zero, at which the loop breaks.
            for (std::size_t i = 0; i + 1 < name_bytes; i += 2) {
                const char16_t unit = load_u16(raw + i);
                if (unit == 0) break;
                entry.name.push_back(unit);
            }
            entry.type = raw[66];
            entry.left = load_u32(raw + 68);
            entry.right = load_u32(raw + 72);
            entry.child = load_u32(raw + 76);
            entry.start = load_u32(raw + 116);
            // Version 3 files may leave garbage in the high half of the size.
            entry.size = large_sizes_ ? load_u64(raw + 120) : load_u32(raw + 120);
            entries_.push_back(std::move(entry));
        }
    }
    // Later code uses entry 0 as the root without checking again.
    if (entries_.empty() || entries_[0].type != kRootType) corrupt("no root storage");
}

// Fills mutable members from a const method, so two threads must not make the first small read of
// one object at the same time.
void CompoundFile::load_mini_stream() const {
    if (mini_loaded_) return;
    const Entry& root = entries_[0];
    // The root entry's start and size describe the mini stream, which lies in ordinary sectors.
    mini_stream_ = read_chain(root.start, root.size);
    const std::size_t mini_sectors = sectors_for(mini_stream_.bytes().size(), kMiniSectorSize);
    for (std::uint32_t index : chain(mini_fat_start_, fat_, fat_.size(), "mini FAT")) {
        const auto entries = u32_entries(sector(index));
        mini_fat_.insert(mini_fat_.end(), entries.begin(), entries.end());
        // Later entries would describe mini sectors that do not exist. A mini stream of 1000 bytes
        // has 16 mini sectors, so 16 entries are enough.
        if (mini_fat_.size() >= mini_sectors) break;
    }
    if (mini_fat_.size() > mini_sectors) mini_fat_.resize(mini_sectors);
    mini_loaded_ = true;
}

StreamBytes CompoundFile::read_mini_chain(std::uint32_t start, std::uint64_t size) const {
    // Must come first: until it has run, the mini table is empty and any stream with bytes would
    // be rejected below.
    load_mini_stream();
    const std::uint64_t sectors_needed = sectors_for(size, kMiniSectorSize);
    if (sectors_needed > mini_fat_.size()) corrupt("a stream is larger than the mini stream");
    const auto sectors = chain(start, mini_fat_, sectors_needed, "mini stream");
    if (sectors.size() < sectors_needed) corrupt("a stream is shorter than its size");
    std::vector<unsigned char> data;
    data.reserve(static_cast<std::size_t>(size));
    for (std::uint32_t index : sectors) {
        // Mini sectors are counted from the start of the mini stream with no header before them,
        // unlike file sectors: number 3 begins at byte 192.
        const std::size_t offset = std::size_t{index} * kMiniSectorSize;
        const std::size_t want = std::min<std::uint64_t>(kMiniSectorSize, size - data.size());
        const auto mini = mini_stream_.bytes();
        // The mini stream's size need not be a multiple of 64, so its last mini sector may be
        // incomplete.
        if (offset + want > mini.size()) corrupt("mini stream cut short");
        data.insert(data.end(), mini.begin() + offset, mini.begin() + offset + want);
    }
    return StreamBytes(std::move(data));
}

std::vector<std::uint32_t> CompoundFile::root_children() const {
    // The children of a storage form a binary tree through the left and right siblings.
    std::vector<std::uint32_t> children;
    // Each entry is taken at most once, so links that form a cycle still let the walk end.
    std::vector<bool> seen(entries_.size());
    std::vector<std::uint32_t> pending{entries_[0].child};
    while (!pending.empty()) {
        const std::uint32_t index = pending.back();
        pending.pop_back();
        // Links to nothing, to the root, outside the list or to an entry already taken are passed
        // over without an error, so a damaged link does not hide the entries reached by other
        // ways.
        if (index == kNoStream || index == 0 || index >= entries_.size() || seen[index]) continue;
        seen[index] = true;
        children.push_back(index);
        // The right sibling is pushed first so that the left one is popped first.
        pending.push_back(entries_[index].right);
        pending.push_back(entries_[index].left);
    }
    return children;
}

std::optional<StreamBytes> CompoundFile::read_stream(std::string_view name) const {
    // Visits the children one by one and does not rely on the tree being sorted by name. If
    // several streams match, the first one visited is used.
    for (std::uint32_t index : root_children()) {
        const Entry& entry = entries_[index];
        if (entry.type != kStreamType ||
            !ascii::equal_ignoring_case(std::u16string_view(entry.name), name))
            continue;
        // The size alone tells which table `start` refers to. With a cutoff of 4096, a stream of
        // 4095 bytes lies in the mini stream and one of 4096 in file sectors.
        return entry.size < mini_cutoff_ ? read_mini_chain(entry.start, entry.size)
                                         : read_chain(entry.start, entry.size);
    }
    return std::nullopt;
}

bool CompoundFile::has_stream(std::string_view name) const {
    for (std::uint32_t index : root_children()) {
        const Entry& entry = entries_[index];
        // Must stay the same test as in read_stream. A match says nothing about the contents:
        // reading the stream can still throw.
        if (entry.type == kStreamType &&
            ascii::equal_ignoring_case(std::u16string_view(entry.name), name))
            return true;
    }
    return false;
}

}  // namespace velquor::cards::xls
