// Every workbook of the public calamine corpus, run through the whole card load: each must load
// with the expected number of colours or fail with a clear message, never crash or hang. None of
// these files is a colour card, so each fails; what matters is where and how.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "cards/card_loader.h"

namespace velquor::cards {
namespace {

namespace fs = std::filesystem;

// One expected result, of which one half counts: with colours set the file must load, with colours
// empty it must fail and message applies. It stays a plain aggregate so that Fails can fill it
// with braces in this member order.
struct Expected {
    // Optional rather than a bare number, because loading with 0 colours is a different outcome
    // from failing to load.
    std::optional<std::size_t> colours;  // loads with this many colours
    // A part of the text, not the whole. "cell J12 holds a number" pins the place and the kind of
    // the problem and leaves the wording around it free.
    std::string message;                 // else fails with this in its message
};

// The empty optional is what marks a failure. The text is taken by value and moved, so the
// literals in the table are not copied a second time here.
Expected Fails(std::string message) { return {std::nullopt, std::move(message)}; }

// Read failures are checked by the reader's prefix only: their wording is the readers' own.
const std::map<std::string, Expected>& expected_outcomes() {
    // Keyed by the full file name, because the same stem comes in several formats with different
    // outcomes: date.xls stops at cell B1, date.xlsb cannot be read at all. Rows may stand in any
    // order, since the map sorts them, but a name must appear once: a repeated key adds no second
    // entry. Texts such as "(row 1" leave the bracket open because the message goes on after it.
    // The .xlsb rows expect a read failure except pass_protected.xlsb, which must be reported as
    // encrypted. The table is built on the first call and kept.
    static const std::map<std::string, Expected> outcomes{
        {"OOM_alloc.xls", Fails("cell J12 holds a number")},
        {"OOM_alloc2.xls", Fails("cell AN3 holds a number")},
        {"OOM_alloc3.xls", Fails("cannot read card")},
        {"any_sheets.ods", Fails("cannot read card")},
        {"any_sheets.xls", Fails("cell B1 holds a number")},
        {"any_sheets.xlsb", Fails("cannot read card")},
        {"any_sheets.xlsx", Fails("cell B1 holds a number")},
        {"biff5-rich-text-string.xls", Fails("cell E14 holds a number")},
        {"biff5_write.xls", Fails("cell B1 holds a number")},
        {"capitalized_wbook_stream.xls", Fails("fewer than two columns")},
        {"column_row_ranges.xlsx", Fails("cell B1 holds a number")},
        {"covered.ods", Fails("cannot read card")},
        {"date.ods", Fails("cannot read card")},
        {"date.xls", Fails("cell B1 holds a number")},
        {"date.xlsb", Fails("cannot read card")},
        {"date.xlsx", Fails("cell B1 holds a number")},
        {"date_1904.xls", Fails("cell B1 holds a number")},
        {"date_1904.xlsb", Fails("cannot read card")},
        {"date_1904.xlsx", Fails("cell B1 holds a number")},
        {"date_iso.xlsx", Fails("fewer than two columns")},
        {"date_quoted_format.xlsx", Fails("fewer than two columns")},
        {"empty-string.xls", Fails("cell B1 holds a true/false value")},
        {"empty_s_attribute.xlsx", Fails("cell B2 holds a number")},
        {"empty_shared_string.xlsx", Fails("fewer than two columns")},
        {"empty_shared_string_value.xlsx", Fails("colour \"Name\" (row 1")},
        {"empty_sheet.xlsx", Fails("fewer than two columns")},
        {"encoded_entities.xlsx", Fails("fewer than two columns")},
        {"errors.xlsx", Fails("fewer than two columns")},
        {"formula-date-format.xls", Fails("fewer than two columns")},
        {"formula.issue.xlsx", Fails("cell C1 holds a number")},
        {"gh548_incorrect_sst_unique_count.xls", Fails("cell D17 holds a number")},
        {"has_x000D_.xlsx", Fails("fewer than two columns")},
        {"has_x000D_inline.xlsx", Fails("fewer than two columns")},
        {"header-row.xlsx", Fails("cell B10 holds a number")},
        {"hyperlinks.xlsx", Fails("colour \"calamine repo\" (row 1")},
        {"inlineStr_cdata.xlsx", Fails("colour \"Hello CDATA\" (row 1")},
        {"inlineStr_with_value.xlsx", Fails("colour \"NN\" (row 1")},
        {"inventory-table.xlsx", Fails("cell C2 holds a number")},
        {"issue127.ods", Fails("cannot read card")},
        {"issue127.xls", Fails("fewer than two columns")},
        {"issue127.xlsb", Fails("cannot read card")},
        {"issue127.xlsx", Fails("fewer than two columns")},
        {"issue219.xls", Fails("fewer than two columns")},
        {"issue221.xlsm", Fails("colour \"Cell_A1\" (row 1")},
        {"issue252.xlsx", Fails("cannot read card")},
        {"issue281.xlsm", Fails("fewer than two columns")},
        {"issue3.xlsm", Fails("colour 1 (row 1")},
        {"issue343.xls", Fails("fewer than two columns")},
        {"issue438.xlsx", Fails("cell B2 holds a number")},
        {"issue444.xls", Fails("cell F2 holds a number")},
        {"issue446.xlsx", Fails("cell F5 holds a number")},
        {"issue644.xlsx", Fails("cell B1 holds a number")},
        {"issue9.xlsx", Fails("fewer than two columns")},
        {"issue_174.xlsx", Fails("cell F2 holds a number")},
        {"issue_182.xlsb", Fails("cannot read card")},
        {"issue_186.xlsb", Fails("cannot read card")},
        {"issue_261.xlsx", Fails("cell B7 holds a number")},
        {"issue_261_fixed_by_excel.xlsx", Fails("cell B7 holds a number")},
        {"issue_271.xls", Fails("colour \"\" (row 5")},
        {"issue_385.xls", Fails("cannot read card")},
        {"issue_391.xlsx", Fails("fewer than two columns")},
        {"issue_419.xlsb", Fails("cannot read card")},
        {"issue_419.xlsx", Fails("fewer than two columns")},
        {"issue_530.xlsx", Fails("colour \"报表导出人：\" (row 1")},
        {"issue_553.xlsx", Fails("colour \"\" (row 20")},
        {"issue_565_multi_axis_shared.xlsx", Fails("cell B1 holds a number")},
        {"issue_567_absolute_shared.xlsx", Fails("cell B1 holds a number")},
        {"issue_594_dos.ods", Fails("cannot read card")},
        {"issue_643_biff5_formula.xls", Fails("cell B1 holds a number")},
        {"issue_644.xlsx", Fails("cell B1 holds a number")},
        {"issue_646_unsupported_formula_function.xls", Fails("fewer than two columns")},
        {"issue_666_lost_sheets.xlsb", Fails("cannot read card")},
        {"issue_666_panic.xlsb", Fails("cannot read card")},
        {"issues.ods", Fails("cannot read card")},
        {"issues.xls", Fails("fewer than two columns")},
        {"issues.xlsb", Fails("cannot read card")},
        {"issues.xlsx", Fails("fewer than two columns")},
        {"malformed_format.xls", Fails("cell C2 holds a number")},
        {"merge_cells.xls", Fails("colour \"Row Merge\" (row 1")},
        {"merge_cells.xlsx", Fails("colour \"Row Merge\" (row 1")},
        {"merged_cells.ods", Fails("cannot read card")},
        {"merged_range.xls", Fails("colour \"A1\" (row 1")},
        {"merged_range.xlsx", Fails("colour \"A1\" (row 1")},
        {"minimal_package.xlsx", Fails("cell R4 holds a number")},
        {"misc_biff5_parsing.xls", Fails("fewer than two columns")},
        {"multi-empty.ods", Fails("cannot read card")},
        {"no-header.xlsx", Fails("cell B3 holds a number")},
        {"non_monotonic_si.xlsx", Fails("cell B1 holds a number")},
        {"nonstandard-xml-ns-prefix.xlsx", Fails("cell B2 holds a number")},
        {"number_rows_repeated.ods", Fails("cannot read card")},
        {"optional_records.xls", Fails("cell C10 holds a number")},
        {"pass_protected.ods", Fails("cannot read card")},
        {"pass_protected.xlsb", Fails("is encrypted (password protected)")},
        {"pass_protected.xlsx", Fails("is encrypted (password protected)")},
        {"picture.jpg", Fails("cannot read card")},
        {"picture.ods", Fails("cannot read card")},
        {"picture.png", Fails("cannot read card")},
        {"picture.xls", Fails("fewer than two columns")},
        {"picture.xlsb", Fails("cannot read card")},
        {"picture.xlsx", Fails("fewer than two columns")},
        {"picture_richdata.xlsx", Fails("cell B2 holds an error value")},
        {"pictures_in_cell_and_over_cell.xlsx", Fails("fewer than two columns")},
        {"pivots.xlsx", Fails("cell B4 holds a number")},
        {"ptgexp-truncated-operand.xls", Fails("cell B7 holds a number")},
        {"readings.xlsx", Fails("cell B2 holds a number")},
        {"richtext-after-plain.xlsx", Fails("colour \"abcd\" (row 1")},
        // Line breaks in a quoted name are written as escapes: one message, one line.
        {"richtext-namespaced.xlsx", Fails("colour "
                                           "\"inline string\\nLine 2\\nLine 3\" (row 1")},
        {"richtext_issue.ods", Fails("cannot read card")},
        {"rph.xlsx", Fails("fewer than two columns")},
        {"shared_formula_bench.xlsx", Fails("cell B1 holds a number")},
        {"shared_formula_reversed.xlsx", Fails("cell B1 holds a number")},
        {"shared_formula_simple.xlsx", Fails("cell B1 holds a number")},
        {"sheet_name_parsing.xls", Fails("colour \"Titel\" (row 1")},
        {"single-empty.ods", Fails("cannot read card")},
        {"unusual_cells.ods", Fails("cannot read card")},
        {"sst_continue.xls", Fails("fewer than two columns")},
        {"strict_iso_paths.xlsx", Fails("cell B2 holds a number")},
        {"string-ref.xlsx", Fails("fewer than two columns")},
        {"table-multiple.xlsx", Fails("cell C2 holds a number")},
        {"table_with_absolute_paths.xlsx", Fails("colour \"Item\" (row 1")},
        {"table_with_insertrow_attribute.xlsx", Fails("cell D9 holds a number")},
        {"temperature-fallible.xlsx", Fails("cell B2 holds a number")},
        {"temperature-in-middle.xlsx", Fails("cell C5 holds a number")},
        {"temperature-table.xlsx", Fails("cell B2 holds a number")},
        {"temperature.xlsx", Fails("cell B2 holds a number")},
        {"too_small.xls", Fails("cannot read card")},
        {"vba.xlsm", Fails("fewer than two columns")},
        {"whitespace_trim.xlsx", Fails("colour \"  trimmed value  \" (row 1")},
        {"with-annotation.ods", Fails("cannot read card")},
        {"xls_cross_sheet_chart.xls", Fails("colour \"HEADER TEXT A1\" (row 1")},
        {"xls_formula.xls", Fails("fewer than two columns")},
        {"xls_formula_columns_beyond_z.xls", Fails("cell AA1 holds a number")},
        {"xls_ref_String.xls", Fails("fewer than two columns")},
        {"xls_wrong_decimals.xls", Fails("fewer than two columns")},
    };
    // Returned by reference to the one static map. The test compares an iterator from one call
    // with end() from another, which is valid only within the same container, and it keeps a
    // reference to the row it found.
    return outcomes;
}

// The macro is a string literal set by the build. Wrapping it in std::string makes the + a string
// join, as two literals cannot be added.
const std::string kCorpus = std::string(VELQUOR_CORPUS_DIR) + "/calamine";

// Compares in both directions: first each file in the folder against the table, then each row of
// the table against the files seen. The checks inside the loops do not stop the test, so one run
// reports all the files that differ.
TEST(CalamineCorpus, EveryWorkbookLoadsOrFailsAsExpected) {
    // Stops here with a readable message; without it directory_iterator would throw on a missing
    // folder.
    ASSERT_TRUE(fs::is_directory(kCorpus)) << "corpus folder " << kCorpus << " is missing";

    // Names met in the folder, kept for the reverse check after the loop.
    std::set<std::string> seen;
    for (const auto& entry : fs::directory_iterator(kCorpus)) {
        const std::string file = entry.path().filename().string();
        // Notes that lie beside the workbooks are passed over before they are recorded, so a .md
        // file needs no row, and a row for one would be reported as missing.
        if (entry.path().extension() == ".md") continue;
        // Recorded before the lookup and the load, so a file that fails either is not reported as
        // missing as well.
        seen.insert(file);
        // Adds the file name to any failure reported in this round of the loop, and ends with the
        // round.
        SCOPED_TRACE(file);
        const auto found = expected_outcomes().find(file);
        // A file added to the corpus fails the test until it has a row. The round must end here,
        // because found is end() and has no row to read.
        if (found == expected_outcomes().end()) {
            ADD_FAILURE() << "no expected outcome for " << file;
            continue;
        }
        const Expected& expected = found->second;
        // Only Error counts as a proper failure. An exception of another type, such as
        // std::bad_alloc from a huge allocation, is not caught here: it leaves the loop and fails
        // the test.
        try {
            const ColourIndex colors = load_card(kCorpus + "/" + file);
            // An empty optional equals no number, so a file that should fail is reported if it
            // loads, even with 0 colours. The optional is compared whole, without being
            // dereferenced, for this reason.
            EXPECT_EQ(expected.colours, colors.size()) << "loaded";
        } catch (const Error& e) {
            // Catches the opposite case, a file with an expected count that did not load, and
            // prints the reason given.
            EXPECT_FALSE(expected.colours) << "failed: " << e.what();
            // For OOM_alloc.xls, for example, any message containing "cell J12 holds a number"
            // passes, whatever stands before or after it.
            EXPECT_THAT(e.what(), ::testing::HasSubstr(expected.message));
            // The message must also name the file, a rule that holds for each failure whatever its
            // cause, so that a user can tell which card was refused.
            EXPECT_THAT(e.what(), ::testing::HasSubstr(file));
        }
    }
    // Finds rows whose file was removed or renamed. Without this an empty corpus folder would
    // pass, as the loop above would have nothing to check.
    for (const auto& [file, expected] : expected_outcomes())
        EXPECT_TRUE(seen.count(file)) << file << " is missing from the corpus";
}

}  // namespace
}  // namespace velquor::cards
