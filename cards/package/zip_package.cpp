/*
 * Lists the entries of a zip package once, at construction, then opens parts by entry index and
 * streams them out in chunks. A name becomes an index through find(), open() borrows a minizip
 * reader from the idle list, and the PartStream it returns gives that reader back when destroyed,
 * so a stream must not outlive its package. The package only views its bytes, which the caller has
 * to keep alive. The entry list and the name map stay fixed after the constructor, while the idle
 * list changes under idle_lock_.
 */
#include "cards/package/zip_package.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "cards/package/open_entry.h"
#include "cards/package/part_inflater.h"
#include "cards/package/part_name.h"
#include "cards/sheet/card_error.h"

namespace velquor::cards::package {

namespace {

// The most bytes deflate can give per byte of input: a package of 1000 bytes cannot hold a part of
// more than 1032000.
constexpr std::uint64_t kMaxDeflateRatio = 1032;
constexpr std::uint32_t kStored = 0, kDeflated = 8;

// The words of the messages, as zip readers name these faults.
constexpr const char* kNotAZip = "Not a zip archive";
constexpr const char* kInconsistent = "Zip archive inconsistent";
constexpr const char* kUnsupported = "Compression method not supported";

// Takes minizip's and zlib's codes alike, since both readers' results end up here. The default
// covers, among others, UNZ_ERRNO, which PartInflater returns when a part's data would run past
// the package.
const char* fault_words(int code) {
    switch (code) {
        case UNZ_CRCERROR:
            return "CRC error";
        case Z_DATA_ERROR:
            return "Compressed data invalid";
        case Z_MEM_ERROR:
            return "Malloc failure";
        case UNZ_BADZIPFILE:
            return kInconsistent;
        default:
            return "Read error";
    }
}

// Minizip passes its `opaque` pointer first, and what is returned here comes back as `stream` in
// the other callbacks.
voidpf ZCALLBACK open_bytes(voidpf cursor, const void*, int) { return cursor; }

uLong ZCALLBACK read_bytes(voidpf, voidpf stream, void* buffer, uLong size) {
    auto* cursor = static_cast<OpenEntry::Cursor*>(stream);
    // Cannot wrap, because seek_bytes and this function keep the cursor at or before the end. Near
    // the end fewer bytes than asked are given.
    const std::uint64_t left = cursor->bytes.size() - cursor->at;
    const std::uint64_t taken = std::min<std::uint64_t>(size, left);
    std::memcpy(buffer, cursor->bytes.data() + cursor->at, static_cast<std::size_t>(taken));
    cursor->at += taken;
    return static_cast<uLong>(taken);
}

uLong ZCALLBACK write_nothing(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK tell_bytes(voidpf, voidpf stream) {
    return static_cast<OpenEntry::Cursor*>(stream)->at;
}

// Moves the cursor, never past the bytes: an offset from the package lands there or fails.
long ZCALLBACK seek_bytes(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* cursor = static_cast<OpenEntry::Cursor*>(stream);
    const std::uint64_t size = cursor->bytes.size();
    std::uint64_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = cursor->at;
    if (origin == ZLIB_FILEFUNC_SEEK_END) base = size;
    // Written with a subtraction so that the sum cannot overflow. With 100 bytes and a base of 90,
    // an offset of 10 lands on the end, while 11 fails because 90 > 89.
    if (offset > size || base > size - offset) return -1;
    cursor->at = base + offset;
    return 0;
}

int ZCALLBACK close_nothing(voidpf, voidpf) { return 0; }
int ZCALLBACK no_error(voidpf, voidpf) { return 0; }

// A reader of `bytes`, through `cursor`; null where they hold no zip archive it can read.
unzFile open_reader(OpenEntry::Cursor& cursor) {
    zlib_filefunc64_def functions{};
    functions.zopen64_file = open_bytes;
    functions.zread_file = read_bytes;
    functions.zwrite_file = write_nothing;
    functions.ztell64_file = tell_bytes;
    functions.zseek64_file = seek_bytes;
    functions.zclose_file = close_nothing;
    functions.zerror_file = no_error;
    // The reader keeps this address, so the cursor must stay in place for as long as the reader is
    // used.
    functions.opaque = &cursor;
    return unzOpen2_64("", &functions);
}

// Puts the bytes together in little-endian order, as zip stores them, whatever the host's byte
// order or the pointer's alignment.
std::uint32_t load_u32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint64_t load_u64(const unsigned char* p) {
    return load_u32(p) | (static_cast<std::uint64_t>(load_u32(p + 4)) << 32);
}

// The entry count that the end of the central directory claims (its zip64 form when there is
// one); nothing when no end record is found, which the zip reader then reports.
std::optional<std::uint64_t> claimed_entries(std::span<const unsigned char> bytes) {
    constexpr std::size_t kEndSize = 22, kMaxComment = 0xFFFF, kLocatorSize = 20,
                          kZip64EndSize = 56;
    if (bytes.size() < kEndSize) return std::nullopt;
    // The end record can be followed by a comment of up to 65535 bytes, so the search reaches back
    // that far at most: in a package of 100000 bytes, to offset 34443.
    const std::size_t lowest =
        bytes.size() > kEndSize + kMaxComment ? bytes.size() - kEndSize - kMaxComment : 0;
    // Starts one too high because the test decrements `at` before the body runs. Going backwards,
    // the record nearest the end of the file wins.
    for (std::size_t at = bytes.size() - kEndSize + 1; at-- > lowest;) {
        const unsigned char* end = bytes.data() + at;
        if (load_u32(end) != 0x06054B50) continue;
        std::uint64_t entries = static_cast<std::uint64_t>(end[10] | (end[11] << 8));
        if (at >= kLocatorSize && load_u32(end - kLocatorSize) == 0x07064B50) {
            // The offset comes from the file: it is compared with what is there, never added
            // to, so that neither a short file nor a forged offset can point past the bytes.
            const std::uint64_t zip64_end = load_u64(end - kLocatorSize + 8);
            // The larger count stands, so a small number in one record cannot hide a large one in
            // the other.
            if (bytes.size() >= kZip64EndSize && zip64_end <= bytes.size() - kZip64EndSize &&
                load_u32(bytes.data() + zip64_end) == 0x06064B50)
                entries = std::max(entries, load_u64(bytes.data() + zip64_end + 32));
        }
        return entries;
    }
    return std::nullopt;
}

[[noreturn]] void unreadable(const char* why) {
    throw CardError(std::string("not a readable zip package (truncated or corrupt): ") + why);
}

}  // namespace

PartStream::PartStream(const ZipPackage& package, std::unique_ptr<OpenEntry> entry,
                       std::unique_ptr<PartInflater> inflater, std::string part_name,
                       std::uint64_t max_bytes, std::uint64_t declared_size)
    : package_(package),
      entry_(std::move(entry)),
      inflater_(std::move(inflater)),
      part_name_(std::move(part_name)),
      max_bytes_(max_bytes),
      declared_size_(std::min(declared_size, max_bytes)) {}

// Also closes an entry that was left before its end.
PartStream::~PartStream() { package_.give_back(std::move(entry_)); }

// Once the end has been reached the entry counts as closed, so further calls return 0.
std::size_t PartStream::read(void* buffer, std::size_t capacity) {
    if (!entry_->opened || capacity == 0) return 0;
    // At most 1 GiB a call, so that the count fits the readers' int result.
    const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(capacity, 1u << 30));
    int got = inflater_ ? inflater_->read(buffer, chunk)
                        : unzReadCurrentFile(entry_->reader, buffer, chunk);
    if (got == 0) {
        // The end: the data's checksum is checked as the entry closes.
        entry_->opened = false;
        const int closed = unzCloseCurrentFile(entry_->reader);
        // A deflated part was opened raw and its bytes did not pass through minizip's inflating,
        // so the inflater's verdict replaces minizip's.
        got = inflater_ ? inflater_->close() : closed;
    }
    // Catches a failed read as well as a checksum fault found by the close above.
    if (got < 0) {
        throw CardError("the package is corrupt: cannot inflate part \"" +
                        quoted_value(part_name_) + "\": " + fault_words(got));
    }
    total_ += static_cast<std::uint64_t>(got);
    // Checked after each chunk: a part of exactly the limit passes, one byte more throws.
    if (total_ > max_bytes_) {
        throw CardError("part \"" + quoted_value(part_name_) + "\" inflates to more than " +
                        std::to_string(max_bytes_ >> 20) + " MiB; not a colour card");
    }
    return static_cast<std::size_t>(got);
}

ZipPackage::ZipPackage(std::span<const unsigned char> bytes) : bytes_(bytes) {
    if (const auto entries = claimed_entries(bytes); entries && *entries > kMaxZipEntries) {
        throw CardError("the zip package lists " + std::to_string(*entries) +
                        " entries; a workbook holds far fewer (at most " +
                        std::to_string(kMaxZipEntries) + " are read)");
    }
    auto read_directory = std::make_unique<OpenEntry>();
    OpenEntry& directory = *read_directory;
    directory.cursor.bytes = bytes;
    directory.reader = open_reader(directory.cursor);
    if (directory.reader == nullptr) unreadable(kNotAZip);

    unz_global_info64 global{};
    if (unzGetGlobalInfo64(directory.reader, &global) != UNZ_OK) unreadable(kInconsistent);
    // The count comes from the file, so the memory reserved for it is capped.
    listed_.reserve(
        static_cast<std::size_t>(std::min<ZPOS64_T>(global.number_entry, kMaxZipEntries)));
    std::string name(256, '\0');  // grown for a longer name (its length is a 16-bit field)
    for (int at = unzGoToFirstFile(directory.reader); at != UNZ_END_OF_LIST_OF_FILE;
         at = unzGoToNextFile(directory.reader)) {
        // The loop has its own bound on entries, whatever count the end record claimed.
        if (at != UNZ_OK || listed_.size() >= kMaxZipEntries) unreadable(kInconsistent);
        unz_file_info64 info{};
        unz64_file_pos place{};
        const auto read_info = [&] {
            return unzGetCurrentFileInfo64(directory.reader, &info, name.data(),
                                           static_cast<uLong>(name.size()), nullptr, 0, nullptr,
                                           0) == UNZ_OK;
        };
        bool read = read_info();
        // Minizip reports the full length even when the name was cut to the buffer. A name of 300
        // bytes first fills 256, then is read again whole; the larger buffer serves later entries
        // too.
        if (read && info.size_filename > name.size()) {
            name.resize(info.size_filename);
            read = read_info();
        }
        if (!read || unzGetFilePos64(directory.reader, &place) != UNZ_OK) unreadable(kInconsistent);
        const std::uint64_t entry = listed_.size();
        // Recorded before the name is judged, so entries skipped below still take an index and
        // `entry` matches the position in the list.
        listed_.push_back({place.pos_in_zip_directory, place.num_of_file, info.compressed_size,
                           info.uncompressed_size, static_cast<std::uint32_t>(info.crc),
                           static_cast<std::uint32_t>(info.compression_method),
                           (info.flag & 1) != 0});
        const std::string_view raw(name.data(),
                                   std::min<std::size_t>(info.size_filename, name.size()));
        if (raw.find('\0') != std::string_view::npos) continue;  // not a name a part has
        std::string key = part_key(raw);
        if (key.empty() || key.back() == '/') continue;  // folder entries hold no part
        // "xl/A.xml" and "XL\a.xml" share the key "xl/a.xml" and are refused here. The message
        // quotes the raw name because the key has been moved from.
        if (!entries_.emplace(std::move(key), entry).second) {
            throw CardError(std::string("the package is corrupt: it holds two parts named \"") +
                            quoted_value(raw) + "\"");
        }
    }
    idle_.push_back(std::move(read_directory));  // the first part's reader
}

// Defined here because destroying the idle readers needs the complete OpenEntry type.
ZipPackage::~ZipPackage() = default;

// 32 times the package's size, held between 256 MiB and 4 GiB: a package of 1 MiB gets 256 MiB,
// one of 20 MiB gets 640 MiB, one of 200 MiB gets 4 GiB.
std::uint64_t ZipPackage::cell_part_limit() const {
    return std::clamp(static_cast<std::uint64_t>(bytes_.size()) * kCellPartBytesPerPackageByte,
                      kMaxCellPartBytes, kMaxCellPartBytesAtAll);
}

std::optional<std::uint64_t> ZipPackage::find(std::string_view part_name) const {
    const auto found = entries_.find(part_key(part_name));
    if (found == entries_.end()) return std::nullopt;
    return found->second;
}

std::unique_ptr<OpenEntry> ZipPackage::open_entry(std::uint64_t entry, bool raw) const {
    std::unique_ptr<OpenEntry> open;
    {
        // The lock covers only taking a reader off the list; opening the entry then runs without
        // holding up other threads.
        const std::lock_guard lock(idle_lock_);
        if (!idle_.empty()) {
            open = std::move(idle_.back());
            idle_.pop_back();
        }
    }
    if (!open) {
        open = std::make_unique<OpenEntry>();
        open->cursor.bytes = bytes_;
        open->reader = open_reader(open->cursor);
        if (open->reader == nullptr) return nullptr;
    }
    // The recorded place lets the reader jump to the entry without walking the directory. The
    // index is not checked here: callers have already passed it through listed_.at().
    unz64_file_pos place{listed_[entry].directory_offset, listed_[entry].number};
    int method = 0, level = 0;
    if (unzGoToFilePos64(open->reader, &place) != UNZ_OK ||
        unzOpenCurrentFile2(open->reader, &method, &level, raw ? 1 : 0) != UNZ_OK) {
        // `opened` is still false here, so the reader goes back without a close.
        give_back(std::move(open));
        return nullptr;
    }
    open->opened = true;
    return open;
}

void ZipPackage::give_back(std::unique_ptr<OpenEntry> entry) const {
    if (!entry) return;
    // Done before locking, as the caller alone holds this reader. The close result is dropped,
    // since PartStream::read has already checked a part read to its end.
    if (entry->opened) unzCloseCurrentFile(entry->reader);
    entry->opened = false;
    const std::lock_guard lock(idle_lock_);
    idle_.push_back(std::move(entry));
}

PartStream ZipPackage::open(std::uint64_t entry, std::string_view part_name,
                            std::uint64_t max_bytes) const {
    const Entry& listed = listed_.at(entry);
    // Tested before the method, so an encrypted entry is reported as encrypted even if its method
    // is unsupported too.
    if (listed.encrypted)
        throw CardError(Fault::workbook_encrypted,
                        "the workbook is encrypted (password protected)");
    if (listed.method != kStored && listed.method != kDeflated)
        throw CardError("cannot read part \"" + quoted_value(part_name) + "\": " + kUnsupported);
    // A deflated part is inflated from where its bytes lie, the zip reader only finding them.
    const bool deflated = listed.method == kDeflated;
    std::unique_ptr<OpenEntry> open = open_entry(entry, deflated);
    std::unique_ptr<PartInflater> inflater;
    if (open && deflated) {
        inflater =
            std::make_unique<PartInflater>(bytes_, unzGetCurrentFileZStreamPos64(open->reader),
                                           listed.compressed_size, listed.size, listed.crc);
        // Giving the reader back leaves `open` null, so a failed set-up ends in the throw below.
        if (!inflater->ready()) {
            give_back(std::move(open));
            inflater.reset();
        }
    }
    if (!open)
        throw CardError("cannot read part \"" + quoted_value(part_name) + "\": " + kInconsistent);
    // Deflate cannot inflate more than 1032-fold, so the package's own size bounds a
    // forged declaration too.
    const std::uint64_t declared_size =
        std::min<std::uint64_t>(listed.size, bytes_.size() * kMaxDeflateRatio);
    // Built directly in the caller's storage, as a PartStream can be neither copied nor moved.
    return PartStream(*this, std::move(open), std::move(inflater), std::string(part_name),
                      max_bytes, declared_size);
}

}  // namespace velquor::cards::package
