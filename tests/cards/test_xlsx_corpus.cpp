// The public calamine corpus through the .xlsx reader: every package loads or fails with a
// clear message, and the files that carry one construct each read as openpyxl reads them
// (scripts/corpus-diff-xlsx.py compares the lot), save where our rules differ on purpose.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cards/xlsx/xlsx_reader.h"
#include "tests/cards/test_xlsx_support.h"

namespace velquor::cards {
namespace {

using testing::describe_all;
using testing::file_bytes;

// Runs read_xlsx over the corpus in two passes that share only this directory prefix. The first
// goes through a table of outcomes, checking either the cell count and sheet extent or a part of
// the error message, and then walks the directory to find packages the table does not list. The
// second looks at content: it turns the sheets of chosen files into lines of text with
// describe_all and compares the leading ones with what the construct in that file should give.
const std::string kCorpus = std::string(VELQUOR_CORPUS_DIR) + "/calamine/";

// What one package must give. The error field decides which half counts: when it is set, the file
// must be refused and the three numbers are not looked at, so the table leaves them at zero; when
// it is nullptr, all three numbers are compared.
struct Outcome {
    const char* file;
    // Counts the cells the sheet holds, not the area they span: richtext-namespaced.xlsx has 2
    // cells in a sheet of 1 row and 8 columns.
    std::size_t cells;
    std::uint32_t rows;
    // Reaches from column A to the last column in use, gaps included. In richtext-namespaced.xlsx
    // the cells are A1 and H1, and H is the eighth column, hence 8.
    std::uint32_t cols;
    const char* error;  // part of the message when the file must fail, else nullptr
};

// .ods and .xlsb are zip packages too, but no .xlsx workbook (the table of formats names an
// .ods for what it is); pass_protected.xlsx and pass_protected.xlsb are encrypted compound
// files, which the .xls reader turns away.
const Outcome kOutcomes[] = {
    {"any_sheets.ods", 0, 0, 0, "names no main document"},
    {"any_sheets.xlsb", 0, 0, 0, "binary workbook (.xlsb)"},
    {"any_sheets.xlsx", 7, 5, 2, nullptr},
    {"column_row_ranges.xlsx", 15, 5, 3, nullptr},
    {"covered.ods", 0, 0, 0, "names no main document"},
    {"date.ods", 0, 0, 0, "names no main document"},
    {"date.xlsb", 0, 0, 0, "binary workbook (.xlsb)"},
    {"date.xlsx", 6, 3, 2, nullptr},
    {"date_1904.xlsb", 0, 0, 0, "binary workbook (.xlsb)"},
    {"date_1904.xlsx", 6, 3, 2, nullptr},
    {"date_iso.xlsx", 6, 6, 1, nullptr},
    {"date_quoted_format.xlsx", 4, 4, 1, nullptr},
    {"empty_s_attribute.xlsx", 10, 5, 2, nullptr},
    {"empty_shared_string.xlsx", 2, 2, 1, nullptr},
    {"empty_shared_string_value.xlsx", 6, 3, 3, nullptr},
    {"empty_sheet.xlsx", 0, 0, 0, nullptr},
    {"encoded_entities.xlsx", 2, 2, 1, nullptr},
    {"errors.xlsx", 7, 7, 1, nullptr},
    {"formula.issue.xlsx", 4, 14, 10, nullptr},
    {"has_x000D_.xlsx", 1, 1, 1, nullptr},
    {"has_x000D_inline.xlsx", 1, 1, 1, nullptr},
    {"header-row.xlsx", 9, 10, 4, nullptr},
    {"hyperlinks.xlsx", 9, 8, 2, nullptr},
    {"inlineStr_cdata.xlsx", 4, 2, 2, nullptr},
    {"inlineStr_with_value.xlsx", 14, 2, 8, nullptr},
    {"inventory-table.xlsx", 15, 5, 3, nullptr},
    {"issue127.ods", 0, 0, 0, "names no main document"},
    {"issue127.xlsb", 0, 0, 0, "binary workbook (.xlsb)"},
    {"issue127.xlsx", 0, 0, 0, nullptr},
    {"issue221.xlsm", 4, 2, 2, nullptr},
    {"issue252.xlsx", 0, 0, 0, "is not well-formed XML"},
    {"issue281.xlsm", 0, 0, 0, nullptr},
    {"issue3.xlsm", 2, 1, 2, nullptr},
    {"issue438.xlsx", 10, 5, 2, nullptr},
    {"issue446.xlsx", 45, 6, 34, nullptr},
    {"issue644.xlsx", 20, 10, 2, nullptr},
    {"issue9.xlsx", 4, 4, 1, nullptr},
    {"issue_174.xlsx", 22, 2, 11, nullptr},
    {"issue_182.xlsb", 0, 0, 0, "binary workbook (.xlsb)"},
    {"issue_186.xlsb", 0, 0, 0, "binary workbook (.xlsb)"},
    {"issue_261.xlsx", 250, 66, 7, nullptr},
    {"issue_261_fixed_by_excel.xlsx", 250, 66, 7, nullptr},
    {"issue_391.xlsx", 7, 7, 1, nullptr},
    {"issue_419.xlsb", 0, 0, 0, "binary workbook (.xlsb)"},
    {"issue_419.xlsx", 1, 1, 1, nullptr},
    {"issue_530.xlsx", 30, 5, 14, nullptr},
    {"issue_553.xlsx", 19, 20, 2, nullptr},
    {"issue_565_multi_axis_shared.xlsx", 16, 4, 11, nullptr},
    {"issue_567_absolute_shared.xlsx", 15, 3, 5, nullptr},
    {"issue_594_dos.ods", 0, 0, 0, "names no main document"},
    {"issue_644.xlsx", 20, 10, 2, nullptr},
    {"issue_666_lost_sheets.xlsb", 0, 0, 0, "binary workbook (.xlsb)"},
    {"issue_666_panic.xlsb", 0, 0, 0, "binary workbook (.xlsb)"},
    {"issues.ods", 0, 0, 0, "names no main document"},
    {"issues.xlsb", 0, 0, 0, "binary workbook (.xlsb)"},
    {"issues.xlsx", 6, 6, 1, nullptr},
    {"merge_cells.xlsx", 4, 2, 3, nullptr},
    {"merged_cells.ods", 0, 0, 0, "names no main document"},
    {"merged_range.xlsx", 21, 4, 8, nullptr},
    {"minimal_package.xlsx", 6986, 196, 36, nullptr},
    {"multi-empty.ods", 0, 0, 0, "names no main document"},
    {"no-header.xlsx", 4, 4, 2, nullptr},
    {"non_monotonic_si.xlsx", 18, 6, 3, nullptr},
    {"nonstandard-xml-ns-prefix.xlsx", 6, 3, 2, nullptr},
    {"number_rows_repeated.ods", 0, 0, 0, "names no main document"},
    {"pass_protected.ods", 0, 0, 0, "names no main document"},
    {"pass_protected.xlsb", 0, 0, 0, "not a readable zip package"},
    {"pass_protected.xlsx", 0, 0, 0, "not a readable zip package"},
    {"picture.ods", 0, 0, 0, "names no main document"},
    {"picture.xlsb", 0, 0, 0, "binary workbook (.xlsb)"},
    {"picture.xlsx", 0, 0, 0, nullptr},
    {"picture_richdata.xlsx", 1, 2, 2, nullptr},
    {"pictures_in_cell_and_over_cell.xlsx", 2, 3, 1, nullptr},
    {"pivots.xlsx", 18, 5, 6, nullptr},
    {"readings.xlsx", 16, 4, 4, nullptr},
    {"richtext-after-plain.xlsx", 8, 2, 4, nullptr},
    {"richtext-namespaced.xlsx", 2, 1, 8, nullptr},
    {"richtext_issue.ods", 0, 0, 0, "names no main document"},
    {"rph.xlsx", 1, 1, 1, nullptr},
    {"shared_formula_bench.xlsx", 200, 100, 2, nullptr},
    {"shared_formula_reversed.xlsx", 10, 5, 2, nullptr},
    {"shared_formula_simple.xlsx", 6, 3, 2, nullptr},
    {"single-empty.ods", 0, 0, 0, "names no main document"},
    {"unusual_cells.ods", 0, 0, 0, "names no main document"},
    {"strict_iso_paths.xlsx", 1368, 76, 18, nullptr},
    {"string-ref.xlsx", 2, 2, 1, nullptr},
    {"table-multiple.xlsx", 15, 5, 3, nullptr},
    {"table_with_absolute_paths.xlsx", 10, 5, 2, nullptr},
    {"table_with_insertrow_attribute.xlsx", 130, 40, 15, nullptr},
    {"temperature-fallible.xlsx", 13, 5, 3, nullptr},
    {"temperature-in-middle.xlsx", 6, 6, 3, nullptr},
    {"temperature-table.xlsx", 6, 3, 2, nullptr},
    {"temperature.xlsx", 6, 3, 2, nullptr},
    {"vba.xlsm", 0, 0, 0, nullptr},
    {"whitespace_trim.xlsx", 7, 3, 4, nullptr},
    {"with-annotation.ods", 0, 0, 0, "names no main document"},
};

// Works in both directions: each table entry is read and checked, then each package in the
// directory is looked up in the table. The failures inside the loop are non-fatal, so one wrong
// file does not hide the results of those after it.
TEST(XlsxCorpus, EveryPackageLoadsOrFailsCleanly) {
    std::set<std::string> listed;
    for (const Outcome& expected : kOutcomes) {
        // Recorded before the file is read, because entries that must fail leave the loop body
        // early through continue and would otherwise be reported as unlisted below.
        listed.insert(expected.file);
        SCOPED_TRACE(expected.file);
        const std::vector<unsigned char> bytes = file_bytes(kCorpus + expected.file);
        if (expected.error != nullptr) {
            try {
                read_xlsx(bytes);
                // Reached only when read_xlsx returns normally, which for this entry is the
                // failure. Without it, a package that should be refused but loads would pass
                // unnoticed.
                ADD_FAILURE() << "was read";
            } catch (const CardError& e) {
                // Only a part of the message has to match, so the wording around it may change
                // without touching the table. Any exception other than a CardError is not caught
                // here and fails the test.
                EXPECT_NE(std::string(e.what()).find(expected.error), std::string::npos)
                    << e.what();
            }
            continue;
        }
        // No try block here: a CardError from a file that should load leaves the test body, so
        // GoogleTest reports the failure and the remaining entries are not checked.
        const Sheet sheet = read_xlsx(bytes);
        EXPECT_EQ(sheet.cells.size(), expected.cells);
        EXPECT_EQ(sheet.row_count, expected.rows);
        EXPECT_EQ(sheet.col_count, expected.cols);
    }
    // A file added to the corpus gets an entry here.
    for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
        const std::string extension = entry.path().extension().string();
        // Other files in the directory are passed over, among them the .xls workbooks, which the
        // .xls reader's tests list in a table of their own.
        if (extension == ".xlsx" || extension == ".xlsm" || extension == ".xlsb" ||
            extension == ".ods") {
            // A set holds a name at most once, so the count is 1 for a listed file and 0 for one
            // without an entry.
            EXPECT_EQ(listed.count(entry.path().filename().string()), 1u) << entry.path();
        }
    }
}

// The leading cells expected of one file, in sheet order. Each string is the position, the kind, a
// colon and the value, so an empty text cell ends at its colon, as in "A2 text:", and a false
// boolean reads "A4 boolean:0".
struct Spot {
    const char* file;
    std::vector<std::string> first_cells;
};

// Complements the counts above, which would not notice a cell of the right position but wrong kind
// or text. Only as many cells are compared as an entry lists, so an entry can stop once the
// construct it is about has been seen.
TEST(XlsxCorpus, ConstructsReadAsTheirProducersMeant) {
    const Spot spots[] = {
        // Phonetic runs left out.
        {"rph.xlsx", {"A1 text:課きく　毛こ"}},
        // _x000D_ decoded in shared and inline strings (openpyxl 3.0 keeps it as it stands).
        {"has_x000D_.xlsx", {"A1 text:ABC\r\nDEF"}},
        {"has_x000D_inline.xlsx", {"A1 text:ABC\r\nDEF"}},
        // xl/SharedStrings.xml named sharedStrings.xml by its relationship.
        {"issue_419.xlsx", {"A1 text:Hello"}},
        // Every part name written with "\".
        {"issue_530.xlsx", {"A1 text:报表导出人：", "B1 text:于国栋"}},
        // Strict OOXML.
        {"strict_iso_paths.xlsx", {"A1 text:Item", "B1 text:Thickness"}},
        // A relationships prefix other than r.
        {"nonstandard-xml-ns-prefix.xlsx", {"A1 text:a", "B1 text:b", "A2 number:1"}},
        // CDATA in inline strings.
        {"inlineStr_cdata.xlsx", {"A1 text:Hello CDATA", "B1 text:World"}},
        // An empty shared string is a text cell.
        {"empty_shared_string.xlsx", {"A1 text:abc", "A2 text:"}},
        // Error values by their codes.
        {"errors.xlsx", {"A1 error:7", "A2 error:29", "A3 error:15", "A4 error:0"}},
        // Numbers, a formula string, a boolean.
        {"issues.xlsx", {"A1 number:1", "A2 number:1.5", "A3 text:ab", "A4 boolean:0"}},
        // Rich text with a namespace prefix on its runs.
        {"richtext-namespaced.xlsx",
         {"A1 text:inline string\nLine 2\nLine 3", "H1 text:shared string\nLine 2\nLine 3"}},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.file);
        const Sheet sheet = read_xlsx(file_bytes(kCorpus + spot.file));
        std::vector<std::string> cells = describe_all(sheet);
        // Must come before the resize, which would pad a list that is too short with empty
        // strings. It is fatal, so a sheet with too few cells ends the test here and later spots
        // are not read.
        ASSERT_GE(cells.size(), spot.first_cells.size());
        // Cuts off the cells the entry does not mention: nonstandard-xml-ns-prefix.xlsx has 6
        // cells, and the 3 listed ones are kept.
        cells.resize(spot.first_cells.size());
        // Compares whole lists, so order and gaps count too: H1 directly after A1 in
        // richtext-namespaced.xlsx also shows that no cell was made for the columns between them.
        EXPECT_EQ(cells, spot.first_cells);
    }
}

}  // namespace
}  // namespace velquor::cards
