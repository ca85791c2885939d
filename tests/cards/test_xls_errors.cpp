// Bad .xls input: every case ends in a CardError with a message that says what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cards/sheet.h"
#include "cards/xls/xls_reader.h"

namespace velquor::cards {
namespace {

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

}  // namespace
}  // namespace velquor::cards
