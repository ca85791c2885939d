// Bad .xls input: every case ends in a CardError with a message that says what is wrong.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cards/sheet/kept_budget.h"
#include "cards/sheet/sheet.h"
#include "cards/sheet/sheet_builder.h"
#include "cards/xls/byte_reader.h"
#include "cards/xls/cell_records.h"
#include "cards/xls/workbook_globals.h"
#include "cards/xls/xls_reader.h"

namespace velquor::cards {
namespace {

using ::testing::HasSubstr;
using xls::load_u32;

std::vector<unsigned char> fixture_bytes(const std::string& name) {
    std::ifstream in(std::filesystem::path(VELQUOR_SOURCE_DIR) / "tests/fixtures/xls" / name,
                     std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string error_of(std::span<const unsigned char> bytes) {
    try {
        const Sheet sheet = read_xls(bytes);
        return "loaded " + std::to_string(sheet.cells.size()) + " cells";
    } catch (const CardError& e) {
        return e.what();
    }
}

struct RefusedCase {
    const char* file;
    const char* message;  // part of the error message
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.file; }

class XlsRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(XlsRefused, FailsWithAClearMessage) {
    EXPECT_NE(error_of(fixture_bytes(GetParam().file)).find(GetParam().message), std::string::npos)
        << error_of(fixture_bytes(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, XlsRefused,
    testing::Values(RefusedCase{"encrypted.xls", "encrypted"},
                    RefusedCase{"biff4_in_compound_file.xls", "Excel 2 to 4"},
                    RefusedCase{"no_workbook_stream.xls", "not an Excel workbook"},
                    RefusedCase{"fat_loop.xls", "stream chain loops"},
                    RefusedCase{"directory_loop.xls", "directory chain loops"},
                    RefusedCase{"mini_fat_loop.xls", "mini stream chain loops"},
                    RefusedCase{"difat_loop.xls",
                                "DIFAT chain loops"},  // and claims 2^31 FAT sectors
                    RefusedCase{"sector_out_of_range.xls", "points outside the file"},
                    RefusedCase{"huge_stream_size.xls", "larger than the file"},
                    RefusedCase{"v4_stream_size_near_2_64.xls", "larger than the file"},
                    RefusedCase{"v4_root_size_near_2_64.xls", "larger than the file"},
                    RefusedCase{"sst_index_out_of_range.xls", "shared string 9 of 2"},
                    RefusedCase{"sst_truncated_string.xls", "runs past the end"},
                    RefusedCase{"no_sheet.xls", "no sheet"},
                    RefusedCase{"sheet_offset_outside.xls", "outside the workbook stream"},
                    RefusedCase{"sheet_without_eof.xls", "ends inside the first sheet"},
                    RefusedCase{"record_past_end.xls", "truncated"},
                    RefusedCase{"unknown_code_page.xls", "code page 949"}));

// A good workbook cut short anywhere, or with its header damaged, is refused.
TEST(XlsDamaged, TruncatedFilesAreRefused) {
    const std::vector<unsigned char> whole = fixture_bytes("xlwt_kinds.xls");
    ASSERT_GT(whole.size(), 4096u);
    for (std::size_t size : {std::size_t{0}, std::size_t{100}, std::size_t{512}, std::size_t{1536},
                             whole.size() / 2, whole.size() - 1024}) {
        SCOPED_TRACE(size);
        const std::string message = error_of(std::span(whole).first(size));
        EXPECT_EQ(message.find("loaded"), std::string::npos) << message;
    }
}

TEST(XlsDamaged, BadHeaderFieldsAreRefused) {
    struct Patch {
        std::size_t offset;
        unsigned char value;
        const char* message;
    };
    for (const Patch& patch :
         {Patch{0, 0x00, "not a compound file"}, Patch{28, 0xFF, "byte-order"},  // 0xFFFF
          Patch{30, 10, "sector size"},  // 1024-byte sectors
          Patch{32, 7, "mini sector size"}}) {
        SCOPED_TRACE(patch.message);
        std::vector<unsigned char> bytes = fixture_bytes("xlwt_kinds.xls");
        bytes[patch.offset] = patch.value;
        EXPECT_NE(error_of(bytes).find(patch.message), std::string::npos) << error_of(bytes);
    }
}

// BIFF8 records built in memory: what no small fixture can hold.
void append_record(std::vector<unsigned char>& out, std::uint16_t id,
                   const std::vector<unsigned char>& payload) {
    for (const unsigned v : {unsigned{id}, static_cast<unsigned>(payload.size())}) {
        out.push_back(static_cast<unsigned char>(v));
        out.push_back(static_cast<unsigned char>(v >> 8));
    }
    out.insert(out.end(), payload.begin(), payload.end());
}

std::vector<unsigned char> le32(std::uint32_t v) {
    return {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
            static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
}

// Millions of empty shared strings (three bytes each) or of number cells (six bytes each) take
// tens of megabytes in the file and many times that kept; the reader stops at its counts, its
// lists never grown past them.
TEST(XlsCounts, ManyEmptySharedStringsAreRefused) {
    constexpr std::uint32_t kCount = (4u << 20) + 1;
    std::vector<unsigned char> stream;
    append_record(stream, 0x0809, {0x00, 0x06, 0x05, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    std::vector<unsigned char> payload = le32(kCount);
    const auto unique = le32(kCount);
    payload.insert(payload.end(), unique.begin(), unique.end());
    bool first = true;
    for (std::uint32_t i = 0; i < kCount; ++i) {
        if (payload.size() + 3 > 8224) {
            append_record(stream, first ? 0x00FC : 0x003C, payload);
            payload.clear();
            first = false;
        }
        payload.insert(payload.end(), {0, 0, 0});  // no characters, one-byte form
    }
    append_record(stream, 0x003C, payload);
    append_record(stream, 0x000A, {});
    SheetBuilder sheet;
    try {
        xls::read_workbook_globals(stream, sheet);
        ADD_FAILURE() << "read";
    } catch (const CardError& e) {
        EXPECT_THAT(e.what(), HasSubstr("more than 4194304 texts"));
    }
}

// Few texts, but long: what they take in memory is what counts.
TEST(XlsCounts, LongTextsAreCountedByTheirBytes) {
    KeptBudget budget;
    std::string message;
    std::size_t kept = 0;
    try {
        for (; kept < 1000; ++kept) budget.add_text(std::size_t{1} << 20);
    } catch (const CardError& e) {
        message = e.what();
    }
    EXPECT_EQ(kept, (KeptBudget::kMaxBytes >> 20) - 1);  // each text also takes its header
    EXPECT_THAT(message, HasSubstr("MiB in memory"));
}

TEST(XlsCounts, ManyNumberCellsAreRefused) {
    SheetBuilder sheet;
    xls::CellRecordReader reader(xls::BiffVersion::Biff8, 1252, 0, sheet);
    std::vector<unsigned char> mulrk{0, 0, 0, 0};  // row, first column; set below
    for (int i = 0; i < 1024; ++i) mulrk.insert(mulrk.end(), {15, 0, 0x06, 0, 0, 0});  // RK 1
    mulrk.insert(mulrk.end(), {0xFF, 0x03});  // last column
    std::vector<unsigned char> stream;
    append_record(stream, 0x00BD, mulrk);
    std::string message;
    try {
        for (std::uint32_t row = 0; row < 8192; ++row) {
            stream[4] = static_cast<unsigned char>(row);
            stream[5] = static_cast<unsigned char>(row >> 8);
            xls::RecordStream records(stream);
            reader.take(*records.next(), records);
        }
    } catch (const CardError& e) {
        message = e.what();
    }
    EXPECT_THAT(message, HasSubstr("more than 4194304 cells"));
    EXPECT_LE(sheet.sheet().cells.capacity(), KeptBudget::kMaxCells);
}

// Version 4 stream sizes are 64 bits: every size from the end of the file up to 2^64 - 1, the
// Workbook stream's and the root's (the mini stream behind a small Workbook), is refused.
TEST(XlsDamaged, StreamSizesUpTo2To64AreRefused) {
    for (const char* file : {"cfb_version4.xls", "v4_root_size_near_2_64.xls"}) {
        const std::vector<unsigned char> good = fixture_bytes(file);
        ASSERT_GT(good.size(), 4096u);
        const std::uint32_t directory_sector = load_u32(good.data() + 48);
        const std::size_t directory = (std::size_t{directory_sector} + 1) * 4096;
        for (const std::size_t entry : {0, 1}) {  // the root, the Workbook stream
            for (const std::uint64_t size :
                 {std::uint64_t{good.size()} * 2, std::uint64_t{1} << 40, std::uint64_t{1} << 63,
                  ~std::uint64_t{0} - 4096, ~std::uint64_t{0} - 4095, ~std::uint64_t{0} - 64,
                  ~std::uint64_t{0} - 63, ~std::uint64_t{0}}) {
                SCOPED_TRACE(std::string(file) + " entry " + std::to_string(entry) + " size " +
                             std::to_string(size));
                std::vector<unsigned char> bytes = good;
                for (int i = 0; i < 8; ++i)
                    bytes[directory + 128 * entry + 120 + i] =
                        static_cast<unsigned char>(size >> (8 * i));
                const std::string message = error_of(bytes);
                // The root's size matters only when the Workbook stream lies in the mini stream.
                if (entry == 0 && std::string(file) == "cfb_version4.xls") {
                    EXPECT_EQ(message, "loaded 2 cells");
                } else {
                    EXPECT_NE(message.find("larger than the"), std::string::npos) << message;
                }
            }
        }
    }
}

}  // namespace
}  // namespace velquor::cards
