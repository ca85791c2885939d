// The card map, its conversion and the colour index, on sheets built in memory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cards/card_loader.h"
#include "tests/cards/flat_colour_index.h"

namespace velquor::cards {
namespace {

using ::testing::HasSubstr;

class SheetBuilder {
  public:
    SheetBuilder& text(std::uint32_t row, std::uint32_t col, std::string text) {
        sheet_.texts.push_back(std::move(text));
        Cell cell{row, col, CellKind::Text, {}};
        cell.text = static_cast<std::uint32_t>(sheet_.texts.size() - 1);
        sheet_.cells.push_back(cell);
        return *this;
    }
    SheetBuilder& number(std::uint32_t row, std::uint32_t col, double number,
                         CellKind kind = CellKind::Number) {
        Cell cell{row, col, kind, {}};
        cell.number = number;
        sheet_.cells.push_back(cell);
        return *this;
    }
    // A cell that refers to the text of an earlier cell, as a shared string does.
    SheetBuilder& shared(std::uint32_t row, std::uint32_t col, std::uint32_t text) {
        Cell cell{row, col, CellKind::Text, {}};
        cell.text = text;
        sheet_.cells.push_back(cell);
        return *this;
    }
    std::uint32_t last_text() const { return static_cast<std::uint32_t>(sheet_.texts.size() - 1); }
    // One text row per entry, from row `first`; nullptr leaves the cell without a value.
    SheetBuilder& rows(std::vector<std::vector<const char*>> rows, std::uint32_t first = 0) {
        for (std::uint32_t r = 0; r < rows.size(); ++r)
            for (std::uint32_t c = 0; c < rows[r].size(); ++c)
                if (rows[r][c]) text(first + r, c, rows[r][c]);
        return *this;
    }
    // Counts `bytes` of texts in the sheet's budget, as a reader that kept them would have.
    SheetBuilder& counted_texts(std::size_t bytes) {
        for (; bytes > KeptBudget::kMaxTextBytes; bytes -= KeptBudget::kMaxTextBytes)
            sheet_.budget.add_text(KeptBudget::kMaxTextBytes);
        sheet_.budget.add_text(bytes);
        return *this;
    }
    Sheet build() {
        finish_sheet(sheet_);
        return std::move(sheet_);
    }

  private:
    Sheet sheet_;
};

struct MapEntry {
    Name name;
    std::string value;
    std::uint32_t row;
    friend bool operator==(const MapEntry&, const MapEntry&) = default;
    friend std::ostream& operator<<(std::ostream& out, const MapEntry& e) {
        if (const auto* text = std::get_if<std::string>(&e.name))
            out << '"' << *text << '"';
        else
            out << std::get<double>(e.name);
        return out << " -> \"" << e.value << "\" (row " << e.row << ")";
    }
};

// The card map, copied out of the sheet.
std::vector<MapEntry> card_map_of(const Sheet& sheet) {
    const CardMap map = read_card_map(Sheet(sheet));
    std::vector<MapEntry> copied;
    for (std::size_t i = 0; i < map.size(); ++i) {
        const CardMapEntry e = map[i];
        copied.push_back({to_name(e.name), std::string(e.value), e.row});
    }
    return copied;
}

ColourIndex load(const Sheet& sheet) { return index_card(read_card_map(Sheet(sheet))); }

std::string load_error(const Sheet& sheet) {
    try {
        load(sheet);
    } catch (const Error& e) {
        return e.what();
    }
    ADD_FAILURE() << "the card loaded";
    return {};
}

TEST(CardMap, WorkedExampleKeepsFirstPlacesAndLowestValues) {
    const Sheet sheet = SheetBuilder()
                            .rows({{"Red", "#FF0000", "255,0,0"},
                                   {"Ink", "#000000", "0, 0, 0"},
                                   {"Red", "#FE0000", "254,0,0"},
                                   {"Coal", "#000000", "0,0,0"}})
                            .build();
    EXPECT_EQ(card_map_of(sheet),
              (std::vector<MapEntry>{
                  {"Red", "254,0,0", 2}, {"Ink", "0, 0, 0", 1}, {"Coal", "0,0,0", 3}}));
    EXPECT_EQ(flat(load(sheet)), (Flat{{"Red", {254, 0, 0}}, {"Coal", {0, 0, 0}}}));
}

// NaN equals no name, not even another NaN: each row named NaN is a name of its own.
TEST(CardMap, EveryNaNNameIsANameOfItsOwn) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    SheetBuilder builder;
    for (std::uint32_t row = 0; row < 2000; ++row)
        builder.number(row, 0, row % 2 ? nan : -nan).text(row, 1, std::to_string(row) + ",0,0");
    const Sheet sheet = builder.text(2000, 0, "Red").text(2000, 1, "1999,0,0").build();
    const auto map = card_map_of(sheet);
    ASSERT_EQ(map.size(), 2001u);
    EXPECT_TRUE(std::isnan(std::get<double>(map[1999].name)));
    const ColourIndex index = load(sheet);
    ASSERT_EQ(index.size(), 2000u);
    EXPECT_EQ(to_name(index.back().name), Name("Red"));
}

// A long name on many rows, through one shared text or through copies of it, is one name.
TEST(CardMap, LongNameOnManyRowsIsOneName) {
    const std::string long_name(5000, 'n');
    SheetBuilder builder;
    builder.text(0, 0, long_name).text(0, 1, "0,0,0");
    const std::uint32_t name = builder.last_text() - 1;
    for (std::uint32_t row = 1; row < 300; ++row)
        builder.shared(row, 0, name).text(row, 1, std::to_string(row) + ",0,0");
    builder.text(300, 0, long_name).text(300, 1, "7,7,7");
    builder.text(301, 0, long_name + "!").text(301, 1, "8,8,8");
    const Sheet sheet = builder.build();
    EXPECT_EQ(card_map_of(sheet),
              (std::vector<MapEntry>{{long_name, "7,7,7", 300}, {long_name + "!", "8,8,8", 301}}));
}

// One long value shared by many names is converted once and still placed and named as if each
// name had its own copy: the colour keeps its first place and takes the last name.
TEST(ColourIndex, LongValueSharedByManyNames) {
    std::string long_value = "1";
    for (int i = 0; i < 999; ++i) long_value += ",1";
    SheetBuilder builder;
    builder.text(0, 0, "first").text(0, 1, long_value);
    const std::uint32_t value = builder.last_text();
    builder.text(1, 0, "other").text(1, 1, "1,2,3");
    for (std::uint32_t row = 2; row < 500; ++row)
        builder.text(row, 0, "n" + std::to_string(row)).shared(row, 1, value);
    builder.text(500, 0, "copy").text(500, 1, long_value);  // the same value, another text
    builder.text(501, 0, "other").text(501, 1, "4,5,6");
    const ColourIndex index = load(builder.build());
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(to_name(index[0].name), Name("copy"));
    EXPECT_EQ(index[0].rgb.size(), 1000u);
    EXPECT_EQ(to_name(index[1].name), Name("other"));
    EXPECT_EQ(index[1].rgb, (ColourValue{4, 5, 6}));

    // A bad long value stops the load at its first name, however many share it.
    SheetBuilder bad;
    bad.text(0, 0, "ok").text(0, 1, "1,2,3").text(1, 0, "bad").text(1, 1, long_value + ",x");
    const std::uint32_t bad_value = bad.last_text();
    for (std::uint32_t row = 2; row < 50; ++row)
        bad.text(row, 0, "n" + std::to_string(row)).shared(row, 1, bad_value);
    EXPECT_THAT(load_error(bad.build()), HasSubstr("colour \"bad\" (row 2"));
}

// The components of a long value count in the budget of what the reader kept, before they are
// made: the same value loads beside a small sheet and is refused beside one near the limit.
TEST(ColourIndex, ComponentsOfLongValuesCountInTheBudget) {
    std::string long_value = "1";
    for (int i = 1; i < 500000; ++i) long_value += ",1";
    auto card = [&](std::size_t texts_counted) {
        SheetBuilder builder;
        builder.text(0, 0, "long").text(0, 1, long_value).text(1, 0, "red").text(1, 1, "255,0,0");
        return builder.counted_texts(texts_counted).build();
    };
    EXPECT_EQ(load(card(0)).size(), 2u);
    EXPECT_THAT(load_error(card(KeptBudget::kMaxBytes - (4 << 20))),
                HasSubstr("more cells and texts than a colour card can"));
}

// The sheet's texts go on to the map and then to the index, which names its colours where they
// stand: a text that is also a value, a shared name, a row without a name cell (the empty name,
// which the sheet holds no text for) and a number name.
TEST(ColourIndex, NamesTakenOverWithTheSheetsTexts) {
    const std::string long_name(300, 'L');
    SheetBuilder builder;
    builder.text(0, 0, "1,2,3").text(0, 1, "4,5,6");
    const std::uint32_t shared_text = builder.last_text() - 1;
    builder.text(1, 0, "x").shared(1, 1, shared_text);
    builder.text(2, 0, long_name).text(2, 1, "7,8,9");
    const std::uint32_t long_text = builder.last_text() - 1;
    builder.text(3, 1, "0,0,0").number(4, 0, 2.5).text(4, 1, "5,5,5");
    builder.shared(5, 0, long_text).text(5, 1, "6,6,6");
    Sheet sheet = builder.build();
    const Flat expected{{"1,2,3", {4, 5, 6}},
                        {"x", {1, 2, 3}},
                        {long_name, {6, 6, 6}},
                        {"", {0, 0, 0}},
                        {2.5, {5, 5, 5}}};
    EXPECT_EQ(flat(load(sheet)), expected);
    CardMap colors_dict = read_card_map(std::move(sheet));
    EXPECT_TRUE(sheet.texts.empty());  // handed over, not copied
    EXPECT_TRUE(sheet.cells.empty());  // dropped: the map needs none
    const ColourIndex taken = index_card(std::move(colors_dict));
    EXPECT_EQ(flat(taken), expected);
}

TEST(CardMap, FewerThanTwoColumnsIsNoCard) {
    const Sheet empty = SheetBuilder().build();
    const Sheet names_only = SheetBuilder().rows({{"Red"}, {"Ink"}}).build();
    for (const Sheet* sheet : {&empty, &names_only}) {
        EXPECT_THROW(read_card_map(Sheet(*sheet)), CardError);
        EXPECT_THAT(load_error(*sheet), HasSubstr("fewer than two columns"));
    }
}

TEST(CardMap, EveryCellFromColumnBMustBeText) {
    const std::vector<std::pair<CellKind, const char*>> kinds{
        {CellKind::Number, "a number"},
        {CellKind::Date, "a date"},
        {CellKind::Boolean, "a true/false value"},
        {CellKind::Error, "an error"}};
    for (const auto& [kind, word] : kinds) {
        // Column B is replaced by column C's values, yet a non-text cell there still stops.
        const Sheet sheet = SheetBuilder()
                                .rows({{"Red", "#FF0000", "255,0,0"}, {"Ink", nullptr, "0,0,0"}})
                                .number(1, 1, 7, kind)
                                .build();
        const std::string message = load_error(sheet);
        EXPECT_THAT(message, HasSubstr("cell B2 holds " + std::string(word)));
    }
    // A non-text name is a name, not a fault.
    EXPECT_EQ(load(SheetBuilder().number(0, 0, 3).text(0, 1, "1,2,3").build()).size(), 1u);
}

TEST(CardMap, ReportsTheFirstNonTextCellColumnByColumn) {
    const Sheet sheet = SheetBuilder()
                            .rows({{"a", "x", "1,2,3"}, {"b", "x", "1,2,3"}, {"c", "x", "1,2,3"}})
                            .number(0, 2, 1)  // C1: read after the whole of column B
                            .number(2, 1, 1)  // B3
                            .build();
    EXPECT_THAT(load_error(sheet), HasSubstr("cell B3 holds a number"));
}

TEST(CardMap, RowsWithoutCellsGiveTheEmptyNameWithTheEmptyValue) {
    // A table that starts in row 3: the two rows above it come first, as the empty name.
    const Sheet late = SheetBuilder().rows({{"Red", "255,0,0"}}, 2).build();
    EXPECT_EQ(card_map_of(late), (std::vector<MapEntry>{{"", "", 1}, {"Red", "255,0,0", 2}}));
    EXPECT_THAT(load_error(late), HasSubstr("colour \"\" (row 2, value \"\")"));

    // A blank row inside the table is rescued by a lower row with an empty name cell (and an
    // empty text name is the same name as no name cell), which keeps the blank row's place.
    const Sheet blank = SheetBuilder()
                            .rows({{"Red", "255,0,0"},
                                   {nullptr, nullptr},
                                   {"Ink", "0,0,0"},
                                   {"", "1,1,1"},
                                   {nullptr, "2,2,2"}})
                            .build();
    EXPECT_EQ(
        card_map_of(blank),
        (std::vector<MapEntry>{{"Red", "255,0,0", 0}, {"", "2,2,2", 4}, {"Ink", "0,0,0", 2}}));
    EXPECT_EQ(flat(load(blank)), (Flat{{"Red", {255, 0, 0}}, {"", {2, 2, 2}}, {"Ink", {0, 0, 0}}}));
}

TEST(CardMap, ExtentGivenBeyondTheCellsStillCounts) {
    Sheet sheet = SheetBuilder().rows({{"Red", "255,0,0"}}).build();
    sheet.row_count = 3;
    EXPECT_EQ(card_map_of(sheet), (std::vector<MapEntry>{{"Red", "255,0,0", 0}, {"", "", 2}}));
}

TEST(CardMap, StrayCellAtTheLastPossiblePositionBecomesTheValueColumn) {
    // 1,048,576 rows by 16,384 columns: walking the extent would never end.
    const Sheet sheet = SheetBuilder()
                            .rows({{"Red", "255,0,0"}, {"Ink", "0,0,0"}})
                            .text(1048575, 16383, "9,9,9")
                            .build();
    EXPECT_EQ(card_map_of(sheet),
              (std::vector<MapEntry>{{"Red", "", 0}, {"Ink", "", 1}, {"", "9,9,9", 1048575}}));
    EXPECT_THAT(load_error(sheet), HasSubstr("colour \"Red\" (row 1, value \"\")"));
    EXPECT_THAT(load_error(SheetBuilder().rows({{"Red", "255,0,0"}}).number(9, 16383, 1).build()),
                HasSubstr("cell XFD10 holds a number"));
}

TEST(CardMap, NamesOfOtherKindsAreNumbersDistinctFromTexts) {
    const Sheet sheet = SheetBuilder()
                            .number(0, 0, 1)
                            .text(0, 1, "1,1,1")
                            .text(1, 0, "1")
                            .text(1, 1, "2,2,2")
                            .number(2, 0, 1, CellKind::Boolean)  // TRUE reads as 1
                            .text(2, 1, "3,3,3")
                            .number(3, 0, -0.0)
                            .text(3, 1, "4,4,4")
                            .number(4, 0, 0.0, CellKind::Date)
                            .text(4, 1, "5,5,5")
                            .build();
    EXPECT_EQ(card_map_of(sheet),
              (std::vector<MapEntry>{{1.0, "3,3,3", 2}, {"1", "2,2,2", 1}, {-0.0, "5,5,5", 4}}));
}

TEST(ColourIndex, SharedValueTakesTheNameWhoseFirstRowIsLowest) {
    // Red's value comes from row 3, below Ink's row 2, but Ink was first placed lower.
    const Sheet sheet = SheetBuilder()
                            .rows({{"Red", "1,1,1"},
                                   {"Ink", "5,5,5"},
                                   {"Red", "5,5,5"},
                                   {"Sea", "0,0,9"},
                                   {"Ash", "0,0,9"}})
                            .build();
    EXPECT_EQ(flat(load(sheet)), (Flat{{"Ink", {5, 5, 5}}, {"Ash", {0, 0, 9}}}));
}

TEST(ColourIndex, ValuesOfOtherLengthsAreDistinctColours) {
    const Sheet sheet = SheetBuilder()
                            .rows({{"a", "1,2,3,4"}, {"b", "1,2,3"}, {"c", "1,2,3,4"}, {"d", "7"}})
                            .build();
    EXPECT_EQ(flat(load(sheet)), (Flat{{"c", {1, 2, 3, 4}}, {"b", {1, 2, 3}}, {"d", {7}}}));
}

TEST(ColourIndex, KeepsFirstPlacesOverManyColours) {
    // Enough colours to make the table of positions grow several times.
    SheetBuilder builder;
    std::uint32_t row = 0;
    auto value = [](Component i) {
        return std::to_string(i) + "," + std::to_string(-i) + "," + std::to_string(i % 7);
    };
    for (Component i = 0; i < 5000; ++i, ++row)
        builder.text(row, 0, std::to_string(i)).text(row, 1, value(i));
    for (Component i = 0; i < 5000; i += 2, ++row)
        builder.text(row, 0, "again " + std::to_string(i)).text(row, 1, value(i));
    const ColourIndex index = load(builder.build());
    ASSERT_EQ(index.size(), 5000u);
    EXPECT_EQ(index[4998].rgb, (ColourValue{4998, -4998, 4998 % 7}));
    EXPECT_EQ(to_name(index[4998].name), Name("again 4998"));
    EXPECT_EQ(to_name(index[4999].name), Name("4999"));
}

TEST(ColourIndex, LargeCardAgreesWithAPlainReading) {
    // Enough rows for the hashed, prefetched paths, with names and values that recur: the map
    // must equal a plain first-place/last-value reading, and the index a plain first-place/
    // last-name index of that map.
    SheetBuilder builder;
    std::vector<std::pair<std::string, std::string>> rows;
    for (std::uint32_t r = 0; r < 400; ++r) {
        std::string name = "n" + std::to_string(r * 7 % 150);
        std::string value = std::to_string(r % 13) + "," + std::to_string(r % 3) + ",0";
        builder.text(r, 0, name).text(r, 1, value);
        rows.emplace_back(std::move(name), std::move(value));
    }
    const Sheet sheet = builder.build();

    std::vector<MapEntry> plain;
    for (std::uint32_t r = 0; r < rows.size(); ++r) {
        auto same = std::find_if(plain.begin(), plain.end(),
                                 [&](const MapEntry& e) { return e.name == Name(rows[r].first); });
        if (same == plain.end())
            plain.push_back({rows[r].first, rows[r].second, r});
        else
            *same = {rows[r].first, rows[r].second, r};
    }
    EXPECT_EQ(card_map_of(sheet), plain);

    Flat plain_index;
    for (const MapEntry& e : plain) {
        const std::string& v = e.value;
        const std::size_t c1 = v.find(','), c2 = v.find(',', c1 + 1);
        const std::vector<Component> rgb{std::stoi(v.substr(0, c1)),
                                         std::stoi(v.substr(c1 + 1, c2 - c1 - 1)),
                                         std::stoi(v.substr(c2 + 1))};
        auto same = std::find_if(plain_index.begin(), plain_index.end(),
                                 [&](const auto& colour) { return colour.second == rgb; });
        if (same == plain_index.end())
            plain_index.emplace_back(e.name, rgb);
        else
            same->first = e.name;
    }
    const ColourIndex index = load(sheet);
    EXPECT_EQ(flat(index), plain_index);
    EXPECT_LT(index.size(), plain.size());  // some values are shared by several names
}

TEST(Conversion, ValuesThatRead) {
    const std::vector<std::pair<const char*, std::vector<Component>>> cases{
        {"300,-5,0", {300, -5, 0}},
        {"0, 0, 0", {0, 0, 0}},
        {"\t1 ,\u30002\u3000,\u00a03\n", {1, 2, 3}},        // white space of any kind around
        {"\uff12\uff15\uff15,\uff10,\u0661", {255, 0, 1}},  // full-width and Arabic-Indic digits
        {"+7,007,-0", {7, 7, 0}},
        {"-9223372036854775808,9223372036854775807,0", {INT64_MIN, INT64_MAX, 0}},
    };
    for (const auto& [value, components] : cases) {
        const Sheet sheet = SheetBuilder().rows({{"c", value}}).build();
        const ColourIndex index = load(sheet);
        ASSERT_EQ(index.size(), 1u) << value;
        EXPECT_EQ(std::vector<Component>(index[0].rgb.begin(), index[0].rgb.end()), components)
            << value;
    }
}

TEST(Conversion, PiecesThatStopTheLoad) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"", "\"\" is not a whole number"},
        {"1,,2", "\"\" is not a whole number"},
        {",1,2", "\"\" is not a whole number"},
        {"1,2,", "\"\" is not a whole number"},
        {"255\uff0c0\uff0c0", "is not a whole number"},  // full-width commas do not cut
        {"\u22125,0,0", "\"\u22125\" is not a whole number"},
        {"1.0,0,0", "\"1.0\" is not"},
        {"1e2,0,0", "\"1e2\" is not"},
        {"1 2,0,0", "\"1 2\" is not"},
        {"(1),0,0", "\"(1)\" is not"},
        {"0x10,0,0", "\"0x10\" is not"},
        {"1_0,0,0", "\"1_0\" is not"},
        {"- 1,0,0", "\"- 1\" is not"},
        {"R,G,B", "\"R\" is not"},
        {"9223372036854775808,0,0", "\"9223372036854775808\" lies beyond the 64-bit"},
        {"0,-9223372036854775809,0", "\"-9223372036854775809\" lies beyond the 64-bit"},
    };
    for (const auto& [value, message] : cases) {
        const Sheet sheet = SheetBuilder().rows({{"ok", "1,2,3"}, {"Teal", value}}).build();
        const std::string error = load_error(sheet);
        EXPECT_THAT(error, HasSubstr(message)) << value;
        EXPECT_THAT(error, HasSubstr("colour \"Teal\" (row 2")) << value;
    }
}

// An error about a value is whole where it is made: the row the value comes from, in the value
// column.
TEST(Conversion, AnErrorNamesTheValuesCell) {
    const Sheet sheet =
        SheetBuilder().rows({{"ok", "", "1,2,3"}, {"Teal", "note", "1,x,3"}}).build();
    try {
        load(sheet);
        ADD_FAILURE() << "the card loaded";
    } catch (const CardError& e) {
        EXPECT_EQ(e.fault(), Fault::value_not_integer);
        EXPECT_EQ(e.details().row, 1u);
        EXPECT_EQ(e.details().column, 2u);
        EXPECT_EQ(e.details().piece, "x");
    }
}

TEST(LoadCard, PathErrors) {
    auto message = [](const std::optional<std::string>& path) -> std::string {
        try {
            load_card(path);
        } catch (const Error& e) {
            return e.what();
        }
        return "loaded";
    };
    const std::string none = message(std::nullopt);
    const std::string empty = message(std::string());
    EXPECT_EQ(none, "no colour card chosen");
    EXPECT_THAT(empty, HasSubstr("empty"));
    EXPECT_NE(none, empty);
    EXPECT_THAT(message(std::string("/nonexistent/card.xlsx")), HasSubstr("no such file"));
}

TEST(CellReference, Letters) {
    EXPECT_EQ(cell_reference(0, 0), "A1");
    EXPECT_EQ(cell_reference(6, 2), "C7");
    EXPECT_EQ(cell_reference(0, 25), "Z1");
    EXPECT_EQ(cell_reference(0, 26), "AA1");
    EXPECT_EQ(cell_reference(0, 701), "ZZ1");
    EXPECT_EQ(cell_reference(0, 702), "AAA1");
    EXPECT_EQ(cell_reference(1048575, 16383), "XFD1048576");
}

}  // namespace
}  // namespace velquor::cards
