// The part inflater against minizip's own reader of the same entry: the same bytes, the same
// codes call by call (where inflating fails decides how much of a part a reader sees before the
// error), the same check at the end, for sound entries and for every kind of damage.
#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cards/package/part_inflater.h"
#include "tests/support/stored_zip.h"

namespace velquor::cards {
namespace {

// Compares PartInflater with minizip on zips made here, one for each kind of damage. deflated
// compresses a generated text, and each case pairs that data, whole or altered, with a declared
// checksum and sizes. The zip is written to disk for minizip and given from memory to the
// inflater. read_through drives both with the same chunk size and notes what came back in a
// Reading. The inflater's start and sizes are taken from minizip, so the entry has to be opened
// there first.
std::string deflated(const std::string& text) {
    z_stream stream{};
    // Negative window bits give raw deflate data without zlib's header and trailer, the form a zip
    // entry of method 8 holds.
    EXPECT_EQ(deflateInit2(&stream, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound leaves room for the worst case, so one call with Z_FINISH reaches the end of
    // the stream; the surplus is cut off afterwards by total_out.
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// What a reader gave, call by call, and its close where it read to the end.
struct Reading {
    // Each return value in order, with the final 0 or negative code included.
    std::vector<int> codes;
    std::string bytes;
    int closed = 1;  // not closed
    bool operator==(const Reading&) const = default;
};

// Reads until a call returns 0 or less. With chunks of 1000, a reader that fills its buffer gives
// 1000, 1000, 500, 0 for 2500 bytes. close runs just after a final 0; after an error closed keeps
// its 1, the same for both readers.
template <class Read, class Close>
Reading read_through(unsigned chunk, Read read, Close close) {
    Reading reading;
    std::string buffer(chunk, '\0');
    for (;;) {
        const int got = read(buffer.data(), chunk);
        reading.codes.push_back(got);
        if (got <= 0) break;
        reading.bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
    if (reading.codes.back() == 0) reading.closed = close();
    return reading;
}

TEST(PartInflater, ReadsAsMinizipDoesSoundOrDamaged) {
    // At least 300000 bytes, so that even chunks of 65536 take five reads or more. The
    // multiplication scatters the numbers, as row 13 gives 102947 % 100003 = 2944, which keeps the
    // rows from being plain repeats.
    std::string text;
    for (int row = 1; text.size() < 300000; ++row)
        text += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) +
                "\" t=\"inlineStr\"><is><t>colour " + std::to_string(row * 7919 % 100003) +
                "</t></is></c></row>";
    const std::string data = deflated(text);
    const auto size = static_cast<std::uint32_t>(text.size());
    const auto compressed = static_cast<std::uint32_t>(data.size());
    const std::uint32_t crc = testing::crc32_of(text);
    // Works on a copy, so every case starts from sound data. The mask is not zero, so the byte
    // does change; at must lie within the data.
    const auto flipped = [&](std::size_t at) {
        std::string damaged = data;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
        return damaged;
    };
    const struct {
        const char* what;
        // The declared checksum and sizes are set apart from the data, which lets a case make them
        // disagree.
        testing::ZipRecord record;
    } cases[] = {
        {"sound", {"p", 8, data, crc, compressed, size}},
        {"a wrong checksum", {"p", 8, data, crc ^ 1, compressed, size}},
        {"a size declared larger", {"p", 8, data, crc, compressed, size + 1}},
        {"a size declared smaller", {"p", 8, data, crc, compressed, size - 1000}},
        {"deflated bytes declared fewer", {"p", 8, data, crc, compressed / 2, size}},
        {"deflated bytes declared beyond the data", {"p", 8, data, crc, compressed + 40, size}},
        {"deflated bytes declared beyond the file", {"p", 8, data, crc, compressed + 100000, size}},
        {"a byte flipped early", {"p", 8, flipped(20), crc, compressed, size}},
        {"a byte flipped halfway", {"p", 8, flipped(data.size() / 2), crc, compressed, size}},
        {"a byte flipped late", {"p", 8, flipped(data.size() - 3), crc, compressed, size}},
        {"the data cut short", {"p", 8, data.substr(0, data.size() / 3), crc, compressed, size}},
        {"an empty part",
         {"p", 8, deflated(""), 0, static_cast<std::uint32_t>(deflated("").size()), 0}},
    };
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "velquor-part-inflater-test.zip";
    for (const auto& c : cases) {
        const std::vector<unsigned char> zip = testing::zip_of({c.record});
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // minizip opens the path. Opening it also empties the file of the case before.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(zip.data()),
                   static_cast<std::streamsize>(zip.size()));
        // Where a failure shows among the codes depends on how much each call asks for, so every
        // case is read in tiny, middling and large chunks.
        for (const unsigned chunk : {3u, 1000u, 65536u}) {
            SCOPED_TRACE(::testing::Message() << c.what << ", chunks of " << chunk);
            unzFile file = unzOpen64(path.string().c_str());
            ASSERT_NE(file, nullptr);
            ASSERT_EQ(unzGoToFirstFile(file), UNZ_OK);
            ASSERT_EQ(unzOpenCurrentFile(file), UNZ_OK);
            const Reading minizip = read_through(
                chunk,
                [&](char* buffer, unsigned n) { return unzReadCurrentFile(file, buffer, n); },
                [&] { return unzCloseCurrentFile(file); });

            unz_file_info64 info{};
            // The sizes and checksum come from the zip's own directory, wrong ones included, so
            // both readers work from the same declared values.
            ASSERT_EQ(unzGetCurrentFileInfo64(file, &info, nullptr, 0, nullptr, 0, nullptr, 0),
                      UNZ_OK);
            int method = 0, level = 0;
            // Opened a second time, now raw: this sets the position to the start of the entry's
            // data, which the inflater is given below. After a read error the entry is still open,
            // and minizip closes it itself here.
            ASSERT_EQ(unzOpenCurrentFile2(file, &method, &level, 1), UNZ_OK);
            package::PartInflater inflater(zip, unzGetCurrentFileZStreamPos64(file),
                                           info.compressed_size, info.uncompressed_size,
                                           static_cast<std::uint32_t>(info.crc));
            ASSERT_TRUE(inflater.ready());
            const Reading ours = read_through(
                chunk, [&](char* buffer, unsigned n) { return inflater.read(buffer, n); },
                [&] { return inflater.close(); });
            unzCloseCurrentFile(file);
            unzClose(file);

            EXPECT_EQ(ours.codes, minizip.codes);
            // Compared as a bool so that a failure does not print hundreds of thousands of bytes.
            EXPECT_EQ(ours.bytes == minizip.bytes, true);
            EXPECT_EQ(ours.closed, minizip.closed);
            // Picks out the sound case by its unaltered fields. Agreeing with minizip is not
            // enough there: the bytes must be the original text and the close must succeed.
            if (c.record.crc == crc && c.record.size == size &&
                c.record.compressed_size == compressed && c.record.data == data) {
                EXPECT_EQ(ours.bytes == text, true);
                EXPECT_EQ(ours.closed, UNZ_OK);
            }
        }
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace velquor::cards
