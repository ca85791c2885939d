// Inflating a part whole with libdeflate, several times quicker than zlib's streaming. Only for
// parts whose size the zip declares, read from where their deflated bytes lie in the package;
// every doubt goes back to the streaming read.
#include "cards/package/zip_package.h"

#include "cards/package/open_entry.h"
#include "core/large_pages.h"

#ifdef VELQUOR_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

namespace velquor::cards::package {

std::unique_ptr<char, WholePart::Free> WholePart::allocate(std::size_t size) {
#ifdef __linux__
    // A part of megabytes is written once and read once: in large pages, whole ones.
    if (size >= kLargePageBytes) {
        const std::size_t rounded =
            (size + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
        if (void* bytes = std::aligned_alloc(kLargePageBytes, rounded)) {
            advise_large_pages(bytes, rounded);
            return std::unique_ptr<char, Free>(static_cast<char*>(bytes));
        }
    }
#endif
    return std::unique_ptr<char, Free>(static_cast<char*>(std::malloc(size == 0 ? 1 : size)));
}

#ifdef VELQUOR_HAVE_LIBDEFLATE

struct ZipPackage::Decompressor {
    libdeflate_decompressor* state;
};

void ZipPackage::DropDecompressor::operator()(Decompressor* decompressor) const {
    libdeflate_free_decompressor(decompressor->state);
    delete decompressor;
}

std::unique_ptr<WholePart> ZipPackage::inflate_whole(std::uint64_t entry,
                                                     std::uint64_t max_bytes) const {
    const Entry& listed = listed_.at(entry);
    if (listed.method != 8 || listed.encrypted || listed.size > max_bytes ||
        listed.compressed_size > bytes_.size())
        return nullptr;

    // The deflated bytes as they lie in the package, where the entry's local header says.
    std::unique_ptr<OpenEntry> open = open_entry(entry, true);
    if (!open) return nullptr;
    const ZPOS64_T at = unzGetCurrentFileZStreamPos64(open->reader);
    give_back(std::move(open));  // the bytes are read from the package itself
    if (at > bytes_.size() || listed.compressed_size > bytes_.size() - at) return nullptr;
    const unsigned char* const compressed = bytes_.data() + at;

    auto part = std::make_unique<WholePart>();
    part->size = static_cast<std::size_t>(listed.size);
    part->bytes = WholePart::allocate(part->size);
    if (!part->bytes) return nullptr;
    const std::lock_guard lock(decompressor_lock_);
    if (!decompressor_) {
        libdeflate_decompressor* state = libdeflate_alloc_decompressor();
        if (state == nullptr) return nullptr;
        decompressor_.reset(new Decompressor{state});
    }
    // Without an actual-size argument libdeflate fails unless the output fills the buffer
    // exactly: a declared size that lies sends the part back to the streaming read.
    if (libdeflate_deflate_decompress(
            decompressor_->state, compressed, static_cast<std::size_t>(listed.compressed_size),
            part->bytes.get(), part->size, nullptr) != LIBDEFLATE_SUCCESS ||
        libdeflate_crc32(0, part->bytes.get(), part->size) != listed.crc)
        return nullptr;
    return part;
}

#else

struct ZipPackage::Decompressor {};

void ZipPackage::DropDecompressor::operator()(Decompressor* decompressor) const {
    delete decompressor;
}

std::unique_ptr<WholePart> ZipPackage::inflate_whole(std::uint64_t, std::uint64_t) const {
    return nullptr;
}

#endif

}  // namespace velquor::cards::package
