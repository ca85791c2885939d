#include "cards/package/zip_package.h"

#include <zip.h>

#include <algorithm>
#include <utility>

#include "cards/package/part_name.h"
#include "cards/sheet/card_error.h"

namespace velquor::cards::package {
namespace {

std::string describe(zip_error_t* error) { return zip_error_strerror(error); }

constexpr std::uint64_t kMaxDeflateRatio = 1032;

bool is_encryption_error(int code) {
    return code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP;
}

std::uint32_t load_u32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint64_t load_u64(const unsigned char* p) {
    return load_u32(p) | (static_cast<std::uint64_t>(load_u32(p + 4)) << 32);
}

// The entry count that the end of the central directory claims (its zip64 form when there is
// one); nothing when no end record is found, which the zip library then reports.
std::optional<std::uint64_t> claimed_entries(std::span<const unsigned char> bytes) {
    constexpr std::size_t kEndSize = 22, kMaxComment = 0xFFFF, kLocatorSize = 20,
                          kZip64EndSize = 56;
    if (bytes.size() < kEndSize) return std::nullopt;
    const std::size_t lowest =
        bytes.size() > kEndSize + kMaxComment ? bytes.size() - kEndSize - kMaxComment : 0;
    for (std::size_t at = bytes.size() - kEndSize + 1; at-- > lowest;) {
        const unsigned char* end = bytes.data() + at;
        if (load_u32(end) != 0x06054B50) continue;
        std::uint64_t entries = static_cast<std::uint64_t>(end[10] | (end[11] << 8));
        if (at >= kLocatorSize && load_u32(end - kLocatorSize) == 0x07064B50) {
            // The offset comes from the file: it is compared with what is there, never added
            // to, so that neither a short file nor a forged offset can point past the bytes.
            const std::uint64_t zip64_end = load_u64(end - kLocatorSize + 8);
            if (bytes.size() >= kZip64EndSize && zip64_end <= bytes.size() - kZip64EndSize &&
                load_u32(bytes.data() + zip64_end) == 0x06064B50)
                entries = std::max(entries, load_u64(bytes.data() + zip64_end + 32));
        }
        return entries;
    }
    return std::nullopt;
}

}  // namespace

PartStream::PartStream(zip_file* file, std::string part_name, std::uint64_t max_bytes,
                       std::uint64_t declared_size)
    : file_(file),
      part_name_(std::move(part_name)),
      max_bytes_(max_bytes),
      declared_size_(std::min(declared_size, max_bytes)) {}

PartStream::~PartStream() { zip_fclose(file_); }

std::size_t PartStream::read(void* buffer, std::size_t capacity) {
    const zip_int64_t got = zip_fread(file_, buffer, capacity);
    if (got < 0) {
        throw CardError("the package is corrupt: cannot inflate part \"" +
                        quoted_value(part_name_) + "\": " + describe(zip_file_get_error(file_)));
    }
    total_ += static_cast<std::uint64_t>(got);
    if (total_ > max_bytes_) {
        throw CardError("part \"" + quoted_value(part_name_) + "\" inflates to more than " +
                        std::to_string(max_bytes_ >> 20) + " MiB; not a colour card");
    }
    return static_cast<std::size_t>(got);
}

ZipPackage::ZipPackage(std::span<const unsigned char> bytes) : package_bytes_(bytes.size()) {
    if (const auto entries = claimed_entries(bytes); entries && *entries > kMaxZipEntries) {
        throw CardError("the zip package lists " + std::to_string(*entries) +
                        " entries; a workbook holds far fewer (at most " +
                        std::to_string(kMaxZipEntries) + " are read)");
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        const std::string message = describe(&error);
        zip_error_fini(&error);
        throw CardError("cannot open the zip package: " + message);
    }
    archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive_ == nullptr) {
        zip_source_free(source);
        const std::string message = describe(&error);
        zip_error_fini(&error);
        throw CardError("not a readable zip package (truncated or corrupt): " + message);
    }
    zip_error_fini(&error);

    try {
        const zip_int64_t count = zip_get_num_entries(archive_, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            const auto entry = static_cast<std::uint64_t>(i);
            const char* name = zip_get_name(archive_, entry, ZIP_FL_ENC_RAW);
            if (name == nullptr) continue;
            std::string key = part_key(name);
            if (key.empty() || key.back() == '/') continue;  // folder entries hold no part
            if (!entries_.emplace(std::move(key), entry).second) {
                throw CardError(std::string("the package is corrupt: it holds two parts named \"") +
                                quoted_value(name) + "\"");
            }
        }
    } catch (...) {
        zip_discard(archive_);
        throw;
    }
}

ZipPackage::~ZipPackage() { zip_discard(archive_); }

std::uint64_t ZipPackage::cell_part_limit() const {
    return std::clamp(package_bytes_ * kCellPartBytesPerPackageByte, kMaxCellPartBytes,
                      kMaxCellPartBytesAtAll);
}

std::optional<std::uint64_t> ZipPackage::find(std::string_view part_name) const {
    const auto found = entries_.find(part_key(part_name));
    if (found == entries_.end()) return std::nullopt;
    return found->second;
}

PartStream ZipPackage::open(std::uint64_t entry, std::string_view part_name,
                            std::uint64_t max_bytes) const {
    zip_file_t* file = zip_fopen_index(archive_, entry, 0);
    if (file == nullptr) {
        zip_error_t* error = zip_get_error(archive_);
        if (is_encryption_error(zip_error_code_zip(error)))
            throw CardError(Fault::workbook_encrypted,
                            "the workbook is encrypted (password protected)");
        throw CardError("cannot read part \"" + quoted_value(part_name) + "\": " + describe(error));
    }
    // Deflate cannot inflate more than 1032-fold, so the package's own size bounds a
    // forged declaration too.
    zip_stat_t stat;
    zip_stat_init(&stat);
    std::uint64_t declared_size = 0;
    if (zip_stat_index(archive_, entry, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0)
        declared_size = std::min<std::uint64_t>(stat.size, package_bytes_ * kMaxDeflateRatio);
    return PartStream(file, std::string(part_name), max_bytes, declared_size);
}

}  // namespace velquor::cards::package
