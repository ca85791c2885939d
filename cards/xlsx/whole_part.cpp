// Inflating a part whole with libdeflate, several times quicker than zlib's streaming through
// libzip. Only for parts whose size the zip declares; every doubt goes back to libzip.
#include <zip.h>

#include "cards/xlsx/zip_package.h"

#ifdef VELQUOR_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

namespace velquor::cards::xlsx {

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
    part->bytes = std::make_unique_for_overwrite<char[]>(part->size);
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

}  // namespace velquor::cards::xlsx
