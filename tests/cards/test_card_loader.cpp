// Card loading from real workbooks: the fixture cards of tests/fixtures/cards, written by several
// producers (openpyxl, libxlsxwriter, xlwt, LibreOffice), and the built-in cards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "cards/card_loader.h"
#include "tests/cards/flat_colour_index.h"

namespace velquor::cards {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// How a card fails: a part of its message, the fault, and the cell (0-based) it names.
struct Failure {
    // Matched as a substring of the error text, so an entry may stop early: "cell C2 holds a "
    // accepts both a number and a date.
    std::string message;
    Fault fault;
    // Left empty, the position is not checked: names_only gives neither row nor column, stray_far
    // a row alone. Messages count rows from 1, so "cell B2" stands here as row 1, column 1.
    std::optional<std::uint32_t> row = std::nullopt;
    std::optional<std::uint32_t> column = std::nullopt;
};

// Either the whole colour index the card gives, or how it fails.
using Outcome = std::variant<Flat, Failure>;

// Keyed by the file name up to its first dot, so one outcome serves a case's files in both
// formats. The map is built on the first call and shared after that, which lets iterators from
// separate calls be compared.
const std::map<std::string, Outcome>& expected_outcomes() {
    static const std::map<std::string, Outcome> outcomes{
        {"worked_example", Flat{{"Red", {254, 0, 0}}, {"Coal", {0, 0, 0}}}},
        {"blanks_after_commas", Flat{{"Snow", {255, 250, 250}}, {"Teal", {0, 128, 128}}}},
        {"outside_range", Flat{{"Hot", {300, -5, 0}}}},
        {"typographic_minus",
         Failure{"colour \"Hot\" (row 1, value \"300,\u22125,0\"): \"\u22125\" is not",
                 Fault::value_not_integer, 0, 1}},
        {"fullwidth_digits", Flat{{"Red", {255, 0, 0}}}},
        {"fullwidth_comma",
         Failure{"\"255\uff0c0\uff0c0\" is not a whole number", Fault::value_not_integer, 0, 1}},
        {"header_row",
         Failure{"colour \"名称\" (row 1, value \"RGB\"): \"RGB\" is not a whole number",
                 Fault::value_not_integer, 0, 2}},
        {"stray_text_right",
         Failure{"colour \"Red\" (row 1, value \"\"): \"\" is not a whole number",
                 Fault::value_not_integer, 0, 4}},
        {"stray_far", Failure{"colour \"Red\" (row 1, value \"\"): \"\" is not a whole number",
                              Fault::value_not_integer, 0}},
        {"number_in_b", Failure{"cell B2 holds a number, not text", Fault::cell_not_text, 1, 1}},
        // A number with a date style, or a date.
        {"date_in_c", Failure{"cell C2 holds a ", Fault::cell_not_text, 1, 2}},
        {"boolean_in_b",
         Failure{"cell B2 holds a true/false value, not text", Fault::cell_not_text, 1, 1}},
        {"table_from_row3", Failure{"colour \"\" (row 2, value \"\"): \"\" is not a whole number",
                                    Fault::value_not_integer, 1, 1}},
        {"blank_row_inside", Failure{"colour \"\" (row 2, value \"\"): \"\" is not a whole number",
                                     Fault::value_not_integer, 1, 1}},
        {"blank_row_rescued", Flat{{"Red", {255, 0, 0}}, {"", {9, 9, 9}}, {"Ink", {0, 0, 0}}}},
        {"four_components", Flat{{"Red", {255, 0, 0}}, {"Odd", {1, 2, 3, 4}}}},
        {"duplicate_triples", Flat{{"Ink", {5, 5, 5}}, {"Ash", {0, 0, 9}}}},
        {"duplicate_names", Flat{{"Red", {254, 0, 0}}, {"Ink", {0, 0, 0}}}},
        {"number_name", Flat{{7.0, {7, 7, 7}}, {"7", {8, 8, 8}}}},
        {"names_differ_in_case_and_blanks",
         Flat{{"Red", {1, 0, 0}}, {"red", {2, 0, 0}}, {"Red ", {3, 0, 0}}, {" Red", {4, 0, 0}}}},
        {"names_only", Failure{"the card has fewer than two columns", Fault::card_too_few_columns}},
        {"empty_sheet",
         Failure{"the card has fewer than two columns", Fault::card_too_few_columns}},
        {"second_sheet_ignored", Flat{{"Red", {255, 0, 0}}}},
    };
    return outcomes;
}

// Paths are handed to the loader as UTF-8 on every platform.
const std::string kSource = VELQUOR_SOURCE_DIR;
// The closing slash matters, because file names are appended as plain text.
const std::string kFixtures = kSource + "/tests/fixtures/cards/";

// In C++20 u8string() yields char8_t units, which do not convert to std::string by themselves;
// copying them one by one keeps the UTF-8 bytes as they are.
std::string utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Directory order is unspecified, so the names are sorted to keep the order of the test parameters
// stable between runs.
std::vector<std::string> fixture_files() {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(fs::u8path(kFixtures))) {
        const fs::path ext = entry.path().extension();
        // The match is exact and case-sensitive; a file with another extension becomes no test.
        if (ext == ".xlsx" || ext == ".xls") files.push_back(utf8(entry.path().filename()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Cuts at the first dot, while extension() starts at the last: "a.b.xlsx" belongs to case "a" and
// still counts as .xlsx.
std::string case_of(const std::string& file) { return file.substr(0, file.find('.')); }

class CardFixture : public ::testing::TestWithParam<std::string> {};

TEST_P(CardFixture, LoadsAsItsCaseSays) {
    const std::string& file = GetParam();
    const auto found = expected_outcomes().find(case_of(file));
    // Stops the test here, since the end iterator must not be dereferenced below.
    ASSERT_NE(found, expected_outcomes().end()) << "no expected outcome for " << file;
    const std::string path = kFixtures + file;

    if (const auto* colours = std::get_if<Flat>(&found->second)) {
        // Compares order as well as names and components, so a colour in the wrong place fails
        // too.
        EXPECT_EQ(flat(load_card(path)), *colours);
    } else {
        try {
            load_card(path);
            // Without this, a card that loads when it should be refused would pass unnoticed.
            ADD_FAILURE() << file << " loaded";
        } catch (const Error& e) {
            const Failure& failure = std::get<Failure>(found->second);
            EXPECT_THAT(e.what(), HasSubstr(failure.message));
            EXPECT_THAT(e.what(), HasSubstr(file));  // the message names the card
            EXPECT_EQ(e.fault(), failure.fault);
            EXPECT_EQ(e.details().path, path);
            if (failure.row) {
                EXPECT_EQ(e.details().row, failure.row);
            }
            if (failure.column) {
                EXPECT_EQ(e.details().column, failure.column);
            }
        }
    }
}

// GoogleTest takes only letters, digits and underscores in these names, so "header_row.xls"
// becomes "header_row_xls". Two files whose names differ only in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(
    Files, CardFixture, ::testing::ValuesIn(fixture_files()), [](const auto& info) {
        std::string name = info.param;
        std::replace_if(
            name.begin(), name.end(),
            [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

// The parameterised test starts from the files, so it cannot notice an outcome that has none; this
// one starts from the outcomes.
TEST(CardFixtures, EveryCaseIsWrittenInBothFormats) {
    std::map<std::string, std::vector<std::string>> files_by_case;
    for (const std::string& file : fixture_files()) files_by_case[case_of(file)].push_back(file);
    for (const auto& [name, outcome] : expected_outcomes()) {
        // A case without files gets an empty list from operator[], so both counts are 0 and the
        // expectations below name it.
        const std::vector<std::string>& files = files_by_case[name];
        const auto count = [&](const char* ext) {
            // A name ending in ".xlsx" does not end with ".xls", so no file is counted under both
            // extensions.
            return std::count_if(files.begin(), files.end(),
                                 [&](const std::string& f) { return f.ends_with(ext); });
        };
        EXPECT_GE(count(".xlsx"), 2) << name;
        EXPECT_GE(count(".xls"), 1) << name;
    }
}

TEST(BuiltInCards, LoadWithEveryDistinctColour) {
    // Each row holds the file, the number of distinct colours, and the name and components of the
    // colour in first place.
    const std::vector<std::tuple<const char*, std::size_t, const char*, ColourValue>> cards{
        {"中国传统颜色.xlsx", 522, "乳白", {249, 244, 220}},
        {"中国建筑色卡.xlsx", 83, "PB01 深（铁）蓝", {7, 13, 29}},
        {"日本传统颜色.xlsx", 250, "撫子", {220, 159, 180}},
    };
    for (const auto& [file, size, first_name, first_rgb] : cards) {
        const ColourIndex index = load_card(kSource + "/bin/" + file);
        EXPECT_EQ(index.size(), size) << file;
        // front() needs an entry; a failure here ends the whole test, leaving later cards
        // unchecked.
        ASSERT_FALSE(index.empty());
        EXPECT_EQ(to_name(index.front().name), Name(first_name)) << file;
        EXPECT_EQ(index.front().rgb, first_rgb) << file;
        // The loader accepts values of other lengths, as the four_components case shows, so three
        // components must be checked here.
        for (const ColourEntry& e : index) EXPECT_EQ(e.rgb.size(), 3u) << file;
    }
}

}  // namespace
}  // namespace velquor::cards
