/*
 * Turns an image into a PNG whose pixel data are stored rather than compressed. write_capture_png
 * writes the header chunk, then feeds one row at a time to IdatWriter, whose zlib output leaves
 * through PngFile as IDAT chunks. Bytes reach the file in the order of the calls, since nothing
 * seeks back. A failed open, write, close or zlib call ends the job with an Error.
 */
#include "eyedropper/capture_png.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>
#include <QFile>

#include "core/error.h"

namespace velquor {

namespace {

// The most data one IDAT chunk carries. Chunks may be shorter, as the output of each deflate call
// becomes a chunk of its own.
constexpr std::size_t kIdatChunkBytes = std::size_t{1} << 20;

[[noreturn]] void fail(const QString& path, const std::string& why) {
    FaultDetails details;
    details.path = path.toStdString();
    throw Error(Fault::capture_not_written,
                "cannot write the screen capture " + details.path + ": " + why, details);
}

// PNG integers go most significant byte first: 13 becomes 00 00 00 0D.
std::array<unsigned char, 4> big_endian(std::uint32_t v) {
    return {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
            static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
}

class PngFile {
  public:
    explicit PngFile(const QString& path) : file_(path) {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail(path, file_.errorString().toStdString());
        write("\x89PNG\r\n\x1a\n", 8);
    }

    // The length field counts the data alone, while the CRC covers type and data but not the
    // length.
    void chunk(const char* type, const unsigned char* data, std::size_t size) {
        const auto length = big_endian(static_cast<std::uint32_t>(size));
        write(length.data(), length.size());
        write(type, 4);
        uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
        // IEND has no data. crc32_z returns its initial value for a null buffer, which would
        // discard the CRC of the type.
        if (size > 0) {
            write(data, size);
            crc = crc32_z(crc, data, size);
        }
        const auto check = big_endian(static_cast<std::uint32_t>(crc));
        write(check.data(), check.size());
    }

    void close() {
        // Closing flushes what QFile still buffers, so a failed write may first show here, after
        // each write() has reported success.
        file_.close();
        if (file_.error() != QFileDevice::NoError)
            fail(file_.fileName(), file_.errorString().toStdString());
    }

  private:
    void write(const void* data, std::size_t size) {
        if (file_.write(static_cast<const char*>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size))
            fail(file_.fileName(), file_.errorString().toStdString());
    }

    QFile file_;
};

// The image data: a zlib stream of stored blocks, cut into IDAT chunks.
class IdatWriter {
  public:
    explicit IdatWriter(PngFile& png) : png_(png), out_(kIdatChunkBytes) {
        // Level 0 makes zlib emit stored blocks, the only kind read_capture_pixel accepts.
        if (deflateInit(&stream_, Z_NO_COMPRESSION) != Z_OK)
            throw Error(Fault::capture_not_written, "zlib failed");
    }
    ~IdatWriter() { deflateEnd(&stream_); }
    // A copy would leave two z_streams sharing one zlib state.
    IdatWriter(const IdatWriter&) = delete;
    IdatWriter& operator=(const IdatWriter&) = delete;

    // Takes in all of `data` before returning, so the caller may reuse its buffer. `last` must be
    // true on the final call alone, as it ends the zlib stream.
    void add(const unsigned char* data, std::size_t size, bool last) {
        stream_.next_in = const_cast<Bytef*>(data);
        stream_.avail_in = static_cast<uInt>(size);
        const int flush = last ? Z_FINISH : Z_NO_FLUSH;
        int status = Z_OK;
        do {
            stream_.next_out = out_.data();
            stream_.avail_out = static_cast<uInt>(out_.size());
            status = deflate(&stream_, flush);
            // Z_BUF_ERROR is let through: it only means that a repeated call found nothing left to
            // do.
            if (status == Z_STREAM_ERROR) throw Error(Fault::capture_not_written, "zlib failed");
            const std::size_t produced = out_.size() - stream_.avail_out;
            if (produced > 0) png_.chunk("IDAT", out_.data(), produced);
        } while (stream_.avail_out == 0 || (last && status != Z_STREAM_END));
    }

  private:
    PngFile& png_;
    // Zeroed, so that zlib finds null allocator pointers and uses its own allocator.
    z_stream stream_{};
    std::vector<unsigned char> out_;
};

}  // namespace

void write_capture_png(const QImage& image, const QString& path) {
    if (image.isNull()) fail(path, "the image is empty");
    // A screen grab is 32-bit RGB already, so this shares its pixels; each row is narrowed to
    // R, G, B bytes on its way out instead of converting a whole second image.
    const QImage rgb32 = image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb32.width();

    PngFile png(path);
    std::vector<unsigned char> header;
    for (std::uint32_t v :
         {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(rgb32.height())})
        for (unsigned char byte : big_endian(v)) header.push_back(byte);
    // 8 bits per sample, colour type 2 (RGB), deflate, adaptive filtering, no interlace.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    // 13 bytes: for 1920x1080, 00 00 07 80, 00 00 04 38, then the five above.
    png.chunk("IHDR", header.data(), header.size());
    {
        IdatWriter idat(png);
        // Each row behind its filter byte, 0: no filter.
        std::vector<unsigned char> row(1 + static_cast<std::size_t>(width) * 3, 0);
        for (int y = 0; y < rgb32.height(); ++y) {
            const auto* pixels = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
            unsigned char* out = row.data() + 1;
            for (int x = 0; x < width; ++x) {
                *out++ = static_cast<unsigned char>(qRed(pixels[x]));
                *out++ = static_cast<unsigned char>(qGreen(pixels[x]));
                *out++ = static_cast<unsigned char>(qBlue(pixels[x]));
            }
            // A non-null image has at least one row, so the stream always gets its last call.
            idat.add(row.data(), row.size(), y + 1 == rgb32.height());
        }
    }
    png.chunk("IEND", nullptr, 0);
    png.close();
}

}  // namespace velquor
