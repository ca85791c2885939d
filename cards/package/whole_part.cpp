// Inflating a part whole with libdeflate, several times quicker than zlib's streaming through
// libzip. Only for parts whose size the zip declares; every doubt goes back to libzip.
#include <zip.h>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "cards/package/zip_package.h"

#ifdef VELQUOR_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

namespace velquor::cards::package {

std::unique_ptr<char, WholePart::Free> WholePart::allocate(std::size_t size) {
#ifdef __linux__
    // A part of megabytes written once and read once costs a page fault per 4 KiB page, more
    // than inflating it takes; in 2 MiB pages that cost all but vanishes.
    constexpr std::size_t kLargePage = std::size_t{2} << 20;
    if (size >= kLargePage) {
        const std::size_t rounded = (size + kLargePage - 1) / kLargePage * kLargePage;
        if (void* bytes = std::aligned_alloc(kLargePage, rounded)) {
            madvise(bytes, rounded, MADV_HUGEPAGE);
            return std::unique_ptr<char, Free>(static_cast<char*>(bytes));
        }
    }
#endif
    return std::unique_ptr<char, Free>(static_cast<char*>(std::malloc(size == 0 ? 1 : size)));
}

#ifdef VELQUOR_HAVE_LIBDEFLATE

namespace {

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

}  // namespace

std::unique_ptr<WholePart> ZipPackage::inflate_whole(std::uint64_t entry,
                                                     std::uint64_t max_bytes) const {
    zip_stat_t stat;
    zip_stat_init(&stat);
    constexpr zip_uint64_t kNeeded = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD |
                                     ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_CRC;
    if (zip_stat_index(archive_, entry, 0, &stat) != 0 || (stat.valid & kNeeded) != kNeeded ||
        stat.comp_method != ZIP_CM_DEFLATE || stat.encryption_method != ZIP_EM_NONE ||
        stat.size > max_bytes || stat.comp_size > package_bytes_)
        return nullptr;

    // The deflated bytes as they lie in the package.
    zip_file_t* file = zip_fopen_index(archive_, entry, ZIP_FL_COMPRESSED);
    if (file == nullptr) return nullptr;
    const auto compressed = std::make_unique_for_overwrite<char[]>(stat.comp_size);
    const zip_int64_t got = zip_fread(file, compressed.get(), stat.comp_size);
    zip_fclose(file);
    if (got < 0 || static_cast<zip_uint64_t>(got) != stat.comp_size) return nullptr;

    auto part = std::make_unique<WholePart>();
    part->size = static_cast<std::size_t>(stat.size);
    part->bytes = WholePart::allocate(part->size);
    if (!part->bytes) return nullptr;
    const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(
        libdeflate_alloc_decompressor());
    if (!decompressor) return nullptr;
    // Without an actual-size argument libdeflate fails unless the output fills the buffer
    // exactly: a declared size that lies sends the part back to libzip.
    if (libdeflate_deflate_decompress(decompressor.get(), compressed.get(), stat.comp_size,
                                      part->bytes.get(), part->size,
                                      nullptr) != LIBDEFLATE_SUCCESS ||
        libdeflate_crc32(0, part->bytes.get(), part->size) != stat.crc)
        return nullptr;
    return part;
}

#else

std::unique_ptr<WholePart> ZipPackage::inflate_whole(std::uint64_t, std::uint64_t) const {
    return nullptr;
}

#endif

}  // namespace velquor::cards::package
