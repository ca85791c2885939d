// The .xlsx reader over small fixture packages, each showing one construct or one fault;
// tests/fixtures/xlsx/make-fixtures.py writes them.
#include <gtest/gtest.h>

#include <cctype>
#include <span>
#include <string>
#include <vector>

#include "cards/xlsx/xlsx_reader.h"
#include "tests/cards/test_xlsx_support.h"

namespace velquor::cards {
namespace {

using testing::describe_all;
using testing::file_bytes;
using testing::xlsx_fixture;

Sheet read_fixture(const std::string& name) { return read_xlsx(file_bytes(xlsx_fixture(name))); }

// "corpus:any_sheets.ods" -> "corpus_any_sheets_ods": a file's name as a test's name.
std::string test_name(std::string file) {
    for (char& ch : file)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return file;
}

struct ReadCase {
    const char* fixture;
    std::vector<std::string> cells;
    std::uint32_t rows;
    std::uint32_t cols;
};

class XlsxReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(XlsxReads, CellsAndExtent) {
    const ReadCase& c = GetParam();
    const Sheet sheet = read_fixture(c.fixture);
    EXPECT_EQ(describe_all(sheet), c.cells);
    EXPECT_EQ(sheet.row_count, c.rows);
    EXPECT_EQ(sheet.col_count, c.cols);
}

const ReadCase kReadCases[] = {
    // Every cell type (D2: an inline string written in <v>); cells with a style only, a
    // formula never calculated, <v/> of a shared string or number, an inline string with
    // neither <is> nor <v> hold nothing and stay out of the extent.
    {"cell_kinds.xlsx",
     {"A1 text:Red",     "B1 text:",     "C1 text:Rich ",        "A2 text:plain", "B2 text:run<s>",
      "C2 text:",        "D2 text:in v", "A3 text:formula text", "B3 text:",      "A4 boolean:1",
      "B4 boolean:0",    "A5 error:0",   "B5 error:7",           "C5 error:15",   "D5 error:23",
      "E5 error:29",     "F5 error:36",  "G5 error:42",          "H5 error:42",   "A6 number:1.5",
      "B6 number:-2000", "C6 number:42", "D6 number:2",          "A7 date:44197"},
     7,
     8},
    // Rows and cells without r follow the previous ones; lower-case references; the extent
    // comes from the cells, not from <dimension ref="A1:B2">.
    {"positions.xlsx",
     {"A1 number:1", "B1 number:2", "E1 number:5", "F1 number:6", "B2 number:22", "A5 number:51",
      "C6 number:63", "XFD1048576 number:9"},
     1048576,
     16384},
    // The first <sheet> in tab order, whatever its part is called.
    {"first_sheet.xlsx", {"B1 number:2"}, 1, 2},
    // A chart sheet first: no cells at all.
    {"chart_first.xlsx", {}, 0, 0},
    // Strict namespaces with an element prefix, absolute targets, an external relationship
    // of the workbook's type ahead of the real one.
    {"strict_prefixed.xlsx", {"A1 text:strict", "B1 text:inline"}, 1, 2},
    // UTF-16 parts, little- and big-endian.
    {"utf16.xlsx", {"A1 text:红色 ☺", "B1 text:绿色"}, 1, 2},
    // Part names in other letter case and with "\"; a target through "./" and "../".
    {"part_names.xlsx", {"A1 text:found"}, 1, 1},
    // _xHHHH_ escapes, phonetic runs left out, rich runs joined, blanks kept as stored.
    {"texts.xlsx",
     {"A1 text:a\rb", "A2 text:_x000D_", "A3 text:\xF0\x9F\x98\x80", "A4 text:x_x41_y_X0041_A",
      "A5 text:東京", "A6 text:漢字", "A7 text:  padded  ", "A8 text:tab\t", "B8 text:cr\rlf",
      "C8 text: lead"},
     8,
     3},
    // Namespace declarations are not attributes: 1,000 on an element the reader ignores, 300
    // beside 300 attributes on a row.
    {"namespace_declarations.xlsx", {"A1 text:Red", "B1 text:255,0,0"}, 1, 2},
    // The 1904 date base for ISO dates; plain numbers are left alone.
    {"dates_1904.xlsx", {"A1 date:0", "B1 date:42735.5", "C1 date:0.25", "D1 number:100"}, 1, 4},
    // A card as openpyxl writes it; its second sheet is not read.
    {"openpyxl_card.xlsx",
     {"A1 text:Red", "B1 text:#FF0000", "C1 text:255,0,0", "A2 text:Ink", "B2 text:#000000",
      "C2 text:0, 0, 0", "A3 text:红色", "B3 text:#FE0000", "C3 text:254,0,0", "A4 text:Coal",
      "B4 text:#000000", "C4 text:0,0,0"},
     4,
     3},
    // The same card with more kinds of cell, re-saved by LibreOffice: every text shared (B2
    // and B4 share one), TRUE and the error kept as formulas with their results.
    {"libreoffice_card.xlsx",
     {"A1 text:Red", "B1 text:#FF0000", "C1 text:255,0,0", "A2 text:Ink", "B2 text:#000000",
      "C2 text:0, 0, 0", "A3 text:红色", "B3 text:#FE0000", "C3 text:254,0,0", "A4 text:Coal",
      "B4 text:#000000", "C4 text:0,0,0", "B6 number:2.5", "C6 boolean:1", "D7 error:7",
      "E8 text:  blanks kept  "},
     8,
     5},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, XlsxReads, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return test_name(info.param.fixture); });

TEST(XlsxReader, SharedStringsAreReferredToNotCopied) {
    const Sheet sheet = read_fixture("cell_kinds.xlsx");
    // Three shared strings, then the six texts of the inline and formula cells.
    ASSERT_EQ(sheet.texts.size(), 9u);
    EXPECT_EQ(sheet.cells[0].text, 0u);  // A1 -> shared string 0
    EXPECT_EQ(sheet.cells[2].text, 2u);  // C1 -> shared string 2
    EXPECT_EQ(sheet.cells[3].text, 3u);  // A2, the first inline string, after the table
}

struct FailCase {
    const char* file;  // a fixture, or a corpus file when it starts with "corpus:"
    const char* message_part;
};

class XlsxRefuses : public ::testing::TestWithParam<FailCase> {};

TEST_P(XlsxRefuses, WithAClearMessage) {
    const FailCase& c = GetParam();
    const std::string file(c.file);
    const std::string path = file.rfind("corpus:", 0) == 0
                                 ? std::string(VELQUOR_CORPUS_DIR) + "/calamine/" + file.substr(7)
                                 : xlsx_fixture(file);
    const std::vector<unsigned char> bytes = file_bytes(path);
    try {
        read_xlsx(bytes);
        FAIL() << file << " was read";
    } catch (const CardError& e) {
        EXPECT_NE(std::string(e.what()).find(c.message_part), std::string::npos) << e.what();
    }
}

const FailCase kFailCases[] = {
    {"doctype.xlsx", "DOCTYPE is not allowed"},
    {"bomb.xlsx", "\"xl/worksheets/sheet1.xml\" inflates to more than 256 MiB"},
    {"workbook_bomb.xlsx", "\"xl/workbook.xml\" inflates to more than 64 MiB"},
    {"duplicate_names.xlsx", "two parts named"},
    {"deep_nesting.xlsx", "elements nested more than 1024 deep"},
    {"many_attributes.xlsx", "an element with more than 512 attributes"},
    {"huge_tag.xlsx", "more than 4 MiB of XML without an element or text"},
    {"many_shared_strings.xlsx", "the workbook holds more than 4194304 texts"},
    {"many_cells.xlsx", "the workbook holds more than 4194304 cells"},
    {"nested_namespaces.xlsx", "more than 1 MiB of namespace declarations in scope"},
    {"too_many_declarations.xlsx", "an element with more than 8192 namespace declarations"},
    {"many_zip_entries.xlsx", "the zip package lists 200000 entries"},
    {"long_shared_string.xlsx", "a text of more than 1 MiB"},
    {"long_inline_string.xlsx", "a text of more than 1 MiB"},
    {"long_value.xlsx", "a text of more than 1 MiB"},
    {"bad_shared_index.xlsx", "cell A1: shared string index \"2\" is out of range"},
    {"bad_number.xlsx", "cell A1: \"1,5\" is not a number"},
    {"bad_date.xlsx", "not an ISO 8601 date"},
    {"missing_sheet.xlsx", "\"xl/worksheets/sheet1.xml\" is missing"},
    {"truncated.xlsx", "truncated or corrupt"},
    {"encrypted.xlsx", "encrypted"},
    {"not_a_workbook.xlsx", "not an .xlsx workbook"},
    {"word_document.docx", "not an .xlsx workbook"},
    {"corpus:any_sheets.ods", "names no main document"},
    {"corpus:any_sheets.xlsb", "binary workbook (.xlsb)"},
    {"corpus:pass_protected.xlsx", "not a readable zip package"},  // a compound file
};

INSTANTIATE_TEST_SUITE_P(BadInput, XlsxRefuses, ::testing::ValuesIn(kFailCases),
                         [](const auto& info) { return test_name(info.param.file); });

TEST(XlsxReader, RefusesEmptyInput) {
    EXPECT_THROW(read_xlsx(std::span<const unsigned char>()), CardError);
}

// Files shorter than a zip64 end record whose end record has a zip64 locator in front of it:
// the locator's offset must be checked against the bytes that are there, not past them.
TEST(XlsxReader, RefusesZip64LocatorsInFilesTooShortForTheirRecord) {
    const std::string files[] = {
        std::string("PK\x03\x04\x14\xcc\x0f\x00PK\x06\x07ntentT\xff\xff_\xffy\x00.xmlPK\x05\x06"
                    "\x00\x00\x00\x00\x0a\x00\x0a\x00\x80\x02\x00\x00q\x11\x00\x00\x00*",
                    50),
        std::string("\x00PK\x06\x07hared\xff\xff\xff\xff\xff\xff\xff\x0exmlPK\x05\x06\x00\x00"
                    "\x00\x00\x06\x00\x06\x00\x87\x01\x00\x00\x1c\x09\x00\x00\x00\x00",
                    43),
    };
    for (const std::string& file : files) {
        const std::span bytes(reinterpret_cast<const unsigned char*>(file.data()), file.size());
        EXPECT_THROW(read_xlsx(bytes), CardError) << file.size() << " bytes";
    }
}

}  // namespace
}  // namespace velquor::cards
