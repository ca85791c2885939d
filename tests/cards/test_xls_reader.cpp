// The .xls reader over small workbooks from several producers (xlwt, LibreOffice, hand-built
// records; see tests/fixtures/xls/make-fixtures.py) and over the public corpus.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cards/sheet/sheet.h"
#include "cards/xls/xls_reader.h"

namespace velquor::cards {
namespace {

std::vector<unsigned char> read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Sheet read_fixture(const std::string& name) {
    return read_xls(
        read_bytes(std::filesystem::path(VELQUOR_SOURCE_DIR) / "tests/fixtures/xls" / name));
}

struct ExpectedCell {
    std::uint32_t row;
    std::uint32_t col;
    CellKind kind;
    std::string text;
    double number = 0;
};

ExpectedCell text(std::uint32_t row, std::uint32_t col, std::string value) {
    return {row, col, CellKind::Text, std::move(value)};
}
ExpectedCell num(std::uint32_t row, std::uint32_t col, double value) {
    return {row, col, CellKind::Number, "", value};
}
ExpectedCell boolean(std::uint32_t row, std::uint32_t col, bool value) {
    return {row, col, CellKind::Boolean, "", value ? 1.0 : 0.0};
}
ExpectedCell error(std::uint32_t row, std::uint32_t col, int code) {
    return {row, col, CellKind::Error, "", static_cast<double>(code)};
}

std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

struct FixtureCase {
    const char* file;
    std::uint32_t rows;
    std::uint32_t cols;
    std::vector<ExpectedCell> cells;  // every cell, in order
};

void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.file; }

class XlsFixture : public testing::TestWithParam<FixtureCase> {};

TEST_P(XlsFixture, GivesEveryCellWithItsKindAndValue) {
    const FixtureCase& expected = GetParam();
    const Sheet sheet = read_fixture(expected.file);
    EXPECT_EQ(sheet.row_count, expected.rows);
    EXPECT_EQ(sheet.col_count, expected.cols);
    ASSERT_EQ(sheet.cells.size(), expected.cells.size());
    for (std::size_t i = 0; i < expected.cells.size(); ++i) {
        const Cell& cell = sheet.cells[i];
        const ExpectedCell& want = expected.cells[i];
        SCOPED_TRACE("cell " + std::to_string(want.row) + "," + std::to_string(want.col));
        EXPECT_EQ(cell.row, want.row);
        EXPECT_EQ(cell.col, want.col);
        ASSERT_EQ(cell.kind, want.kind);
        if (cell.kind == CellKind::Text) {
            EXPECT_EQ(sheet.text_of(cell), want.text);
        } else {
            EXPECT_EQ(cell.number, want.number);
        }
    }
}

const FixtureCase kRedCard{"", 1, 2, {text(0, 0, "Red"), text(0, 1, "255,0,0")}};

FixtureCase red_card(const char* file) {
    FixtureCase c = kRedCard;
    c.file = file;
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Producers, XlsFixture,
    testing::Values(
        // xlwt: shared strings (an empty one, CJK, two long ones that run into CONTINUE
        // records), NUMBER, RK, booleans, an error, a date (kept as its serial number);
        // styled blanks and a blank far away hold no value; the second sheet is not read.
        FixtureCase{
            "xlwt_kinds.xls",
            6,
            3,
            {text(0, 0, "Red"), text(0, 1, "#FF0000"), text(0, 2, "255,0,0"), text(1, 0, ""),
             num(1, 1, 3.25), num(1, 2, 42), boolean(2, 0, true), boolean(2, 1, false),
             error(2, 2, 7), text(3, 0, "中国红"), num(3, 1, 43832), num(3, 2, -1234567),
             text(5, 0, repeat("Ω", 5000)), text(5, 1, std::string(9000, 'x'))}},
        // LibreOffice: formulas with cached string, number, boolean, error and empty results.
        FixtureCase{
            "lo_formulas.xls",
            2,
            6,
            {text(0, 0, "Red"), num(0, 1, 2), boolean(0, 2, true), error(0, 3, 7), error(0, 4, 42),
             text(0, 5, ""), text(1, 0, "plain"), num(1, 1, 5), boolean(1, 2, false)}},
        // MULRK (integer, integer / 100, float); FORMULA 0x0006 and 0x0406; a cached string
        // in STRING + CONTINUE after a shared-formula record, switching to two-byte characters;
        // cached boolean, error, empty string, empty STRING; a formula whose STRING never
        // comes; LABEL with a surrogate pair and a lone surrogate; RSTRING; BOOLERR with every
        // error code; blanks; an embedded chart whose cells are not the sheet's; a forged
        // DIMENSION.
        FixtureCase{"biff8_records.xls",
                    7,
                    7,
                    {num(0, 0, 7),           num(0, 1, 12.34),   num(0, 2, 1.5),
                     num(1, 0, 2.5),         num(1, 1, 3),       text(1, 2, "abcΩψζ"),
                     boolean(2, 0, true),    error(2, 1, 42),    text(2, 2, ""),
                     text(2, 3, ""),         num(3, 1, 9),       text(4, 0, "Label ü"),
                     text(4, 1, "😀\uFFFDx"), text(4, 2, "Rich"), boolean(5, 0, true),
                     boolean(5, 1, false),   num(5, 2, 0.5),     error(6, 0, 0),
                     error(6, 1, 7),         error(6, 2, 15),    error(6, 3, 23),
                     error(6, 4, 29),        error(6, 5, 36),    error(6, 6, 42)}},
        // Shared strings split across CONTINUE records: one-byte to two-byte characters and
        // back, a break right after a string's header, a break inside rich-text runs with
        // phonetic data after them, an empty string.
        FixtureCase{"biff8_sst_continue.xls",
                    7,
                    1,
                    {text(0, 0, "plain"), text(1, 0, "ABCDΩβγδ"), text(2, 0, "ΩβγδEFGH"),
                     text(3, 0, "after"), text(4, 0, "rich"), text(5, 0, ""), text(6, 0, "last")}},
        // The SST claims 4,294,967,295 strings and holds two.
        FixtureCase{"biff8_forged_sst_count.xls", 1, 2, {text(0, 0, "two"), text(0, 1, "one")}},
        // The SST claims no string and holds two, as some writers leave the counts.
        FixtureCase{"biff8_sst_count_zero.xls", 1, 2, {text(0, 0, "two"), text(0, 1, "one")}},
        // Empty strings without their option byte at the end of a LABEL and of the SST.
        FixtureCase{"biff8_empty_strings_without_option_byte.xls",
                    1,
                    3,
                    {text(0, 0, ""), text(0, 1, "Red"), text(0, 2, "")}},
        // BIFF5 in Windows-1252: LABEL, NUMBER, RK, RSTRING, BOOLERR, a cached formula string
        // in a BIFF5 STRING record, MULRK.
        FixtureCase{"biff5_records.xls",
                    3,
                    3,
                    {text(0, 0, "Café € “q”"), num(0, 1, 1.5), num(0, 2, -3), text(1, 0, "Riché"),
                     boolean(1, 1, true), text(1, 2, "Résumé"), num(2, 0, 1), num(2, 1, 2)}},
        FixtureCase{"biff5_mac_roman.xls", 1, 1, {text(0, 0, "Crème brûlée")}},
        FixtureCase{"biff5_gbk.xls", 1, 1, {text(0, 0, "中国红 Red")}},
        FixtureCase{"biff5_utf16.xls", 1, 1, {text(0, 0, "Ωx")}},  // stream named "BOOK"
        // A chart sheet first in tab order: the first sheet holds no cells.
        FixtureCase{"chart_first.xls", 0, 0, {}},
        // Containers: 4096-byte sectors; the FAT found through a DIFAT sector (and garbage in
        // the high half of a version-3 stream size); a stream whose sectors are out of order;
        // the stream among others, named "WORKBOOK".
        red_card("cfb_version4.xls"), red_card("cfb_difat_sector.xls"),
        red_card("cfb_scattered_sectors.xls"), red_card("cfb_stream_name_case.xls")));

// Every .xls of the public corpus loads or fails with a CardError. Cell counts agree with
// xlrd 1.2 (scripts/corpus-diff-xls.py), which reads dates as DATE where we keep numbers.
struct CorpusCase {
    const char* file;
    std::size_t cells;
    const char* error;  // part of the message, or nullptr when the file loads
    // A cell to look at where the file aims at a construct: its position and text.
    std::uint32_t row = 0;
    std::uint32_t col = 0;
    const char* text = nullptr;
};

void PrintTo(const CorpusCase& c, std::ostream* out) { *out << c.file; }

class XlsCorpus : public testing::TestWithParam<CorpusCase> {};

TEST_P(XlsCorpus, LoadsOrFailsCleanly) {
    const CorpusCase& expected = GetParam();
    const auto path = std::filesystem::path(VELQUOR_CORPUS_DIR) / "calamine" / expected.file;
    ASSERT_TRUE(std::filesystem::exists(path)) << "corpus file missing: " << path;
    const std::vector<unsigned char> bytes = read_bytes(path);
    if (expected.error) {
        try {
            read_xls(bytes);
            ADD_FAILURE() << "loaded";
        } catch (const CardError& e) {
            EXPECT_NE(std::string(e.what()).find(expected.error), std::string::npos) << e.what();
        }
        return;
    }
    const Sheet sheet = read_xls(bytes);
    EXPECT_EQ(sheet.cells.size(), expected.cells);
    if (!expected.text) return;
    const auto found = std::find_if(sheet.cells.begin(), sheet.cells.end(), [&](const Cell& c) {
        return c.row == expected.row && c.col == expected.col;
    });
    ASSERT_NE(found, sheet.cells.end());
    ASSERT_EQ(found->kind, CellKind::Text);
    EXPECT_EQ(sheet.text_of(*found), expected.text);
}

INSTANTIATE_TEST_SUITE_P(
    Calamine, XlsCorpus,
    testing::Values(
        CorpusCase{"OOM_alloc.xls", 190, nullptr}, CorpusCase{"OOM_alloc2.xls", 9922, nullptr},
        CorpusCase{"OOM_alloc3.xls", 0, "directory chain points outside the file"},
        CorpusCase{"any_sheets.xls", 7, nullptr},
        CorpusCase{"biff5-rich-text-string.xls", 97, nullptr},
        CorpusCase{"biff5_write.xls", 12, nullptr},
        CorpusCase{"capitalized_wbook_stream.xls", 0, nullptr}, CorpusCase{"date.xls", 6, nullptr},
        CorpusCase{"date_1904.xls", 6, nullptr}, CorpusCase{"empty-string.xls", 2, nullptr},
        CorpusCase{"formula-date-format.xls", 2, nullptr},
        CorpusCase{"gh548_incorrect_sst_unique_count.xls", 1168, nullptr},
        CorpusCase{"issue127.xls", 0, nullptr}, CorpusCase{"issue219.xls", 1, nullptr},
        CorpusCase{"issue343.xls", 1, nullptr}, CorpusCase{"issue444.xls", 74, nullptr},
        CorpusCase{"issue_271.xls", 4, nullptr}, CorpusCase{"issue_385.xls", 0, "encrypted"},
        CorpusCase{"issue_643_biff5_formula.xls", 13, nullptr},
        CorpusCase{"issue_646_unsupported_formula_function.xls", 1, nullptr},
        CorpusCase{"issues.xls", 6, nullptr}, CorpusCase{"malformed_format.xls", 683, nullptr},
        CorpusCase{"merge_cells.xls", 4, nullptr}, CorpusCase{"merged_range.xls", 21, nullptr},
        CorpusCase{"misc_biff5_parsing.xls", 0, nullptr},
        CorpusCase{"optional_records.xls", 449, nullptr}, CorpusCase{"picture.xls", 0, nullptr},
        CorpusCase{"ptgexp-truncated-operand.xls", 66, nullptr},
        CorpusCase{"sheet_name_parsing.xls", 7, nullptr},
        CorpusCase{"sst_continue.xls", 136, nullptr}, CorpusCase{"too_small.xls", 0, "too short"},
        CorpusCase{"xls_cross_sheet_chart.xls", 5, nullptr},
        CorpusCase{"xls_formula.xls", 4, nullptr},
        CorpusCase{"xls_formula_columns_beyond_z.xls", 5, nullptr},
        CorpusCase{"xls_ref_String.xls", 4, nullptr},
        CorpusCase{"xls_wrong_decimals.xls", 1, nullptr}));

}  // namespace
}  // namespace velquor::cards
