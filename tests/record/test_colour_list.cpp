// Lists of colours as people keep them: a colour a row in any notation a paste takes, a name
// beside it, three columns of numbers; rows without a colour reported by number and why; lines
// cut in any place by the reads that deliver them, and lines far too long.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/sheet/sheet_builder.h"
#include "record/colour_list.h"

namespace velquor::record {
namespace {

TEST(ColourList, ALineHoldsAColourAloneOrBesideItsName) {
    struct Case {
        std::string line;
        std::optional<Colour8> colour;
        std::string label;
    };
    const Colour8 orange{200, 100, 50};
    const Case cases[] = {
        {"#C86432", orange, ""},
        {"  c86432 ", orange, ""},
        {"200,100,50", orange, ""},
        {"rgb(200 100 50)", orange, ""},
        {"200 100 50", orange, ""},
        {"外墙,#C86432", orange, "外墙"},
        {"#C86432,外墙", orange, "外墙"},
        {"外墙, 200, 100, 50", orange, "外墙"},  // three fields of a CSV row
        {"外墙;200;100;50", orange, "外墙"},
        {"外墙\t200\t100\t50\t备注", orange, "外墙"},
        {"\"墙, 北面\",\"#C86432\"", orange, "墙, 北面"},
        {"\"说 \"\"好\"\"\",rgb(200 100 50)", orange, "说 \"好\""},
        {",,#C86432", orange, ""},
        {"70，130，180", Colour8{70, 130, 180}, ""},
        {"窗框，70，130，180", Colour8{70, 130, 180}, "窗框"},
        // No colour: a word, a component beyond 255, two numbers, bytes that are no text.
        {"蝶翅蓝", std::nullopt, ""},
        {"300,0,0", std::nullopt, ""},
        {"外墙,200,100", std::nullopt, ""},
        {std::string("\xff\xfe\x00\x01", 4), std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<ListRow> row = list_row(c.line, 7);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->row, 7u);
        EXPECT_EQ(row->colour, c.colour);
        EXPECT_EQ(row->label, c.label);
        EXPECT_EQ(row->problem, c.colour ? RowProblem::none : RowProblem::no_colour);
        if (!c.colour) {
            EXPECT_FALSE(row->text.empty());
        }
    }
    // Blank lines are no rows at all.
    EXPECT_FALSE(list_row("", 1));
    EXPECT_FALSE(list_row(" \t ", 1));
    // What a bad row quotes is printable and short, whatever it held.
    const std::optional<ListRow> binary = list_row(std::string(300, '\x01'), 1);
    EXPECT_LT(binary->text.size(), 300u);
    EXPECT_EQ(binary->text.find('\x01'), std::string::npos);
}

std::vector<ListRow> lines_of(const std::vector<std::string>& chunks) {
    std::vector<ListRow> rows;
    ListLines lines([&](ListRow row) { rows.push_back(std::move(row)); });
    for (const std::string& chunk : chunks) lines.feed(chunk);
    lines.finish();
    return rows;
}

TEST(ColourList, LinesCutAnywhereByTheReads) {
    const std::string text = "\xEF\xBB\xBF#010203\r\n\r\n外墙,#040506\r#070809\n\n#0A0B0C";
    // Whole, and cut into reads at every byte (a CR LF parted between two reads among them).
    std::vector<std::vector<std::string>> splits{{text}};
    for (std::size_t at = 1; at < text.size(); ++at)
        splits.push_back({text.substr(0, at), text.substr(at)});
    for (const auto& chunks : splits) {
        const std::vector<ListRow> rows = lines_of(chunks);
        ASSERT_EQ(rows.size(), 4u) << chunks.front().size();
        EXPECT_EQ(rows[0].colour, (Colour8{1, 2, 3}));  // the byte-order mark dropped
        EXPECT_EQ(rows[1].colour, (Colour8{4, 5, 6}));
        EXPECT_EQ(rows[1].label, "外墙");
        EXPECT_EQ(rows[2].colour, (Colour8{7, 8, 9}));
        EXPECT_EQ(rows[3].colour, (Colour8{10, 11, 12}));
        // Line numbers count the blank lines, as an editor shows them.
        EXPECT_EQ((std::vector{rows[0].row, rows[1].row, rows[2].row, rows[3].row}),
                  (std::vector<std::uint64_t>{1, 3, 4, 6}));
    }
}

TEST(ColourList, ALineTooLongIsReportedAndTheNextOneRead) {
    const std::string long_line = "#C86432" + std::string(kMaxLineBytes, ' ');
    const std::vector<ListRow> rows =
        lines_of({long_line.substr(0, 1000), long_line.substr(1000), "\n#010203\n",
                  std::string(kMaxLineBytes + 5, 'x')});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].problem, RowProblem::too_long);
    EXPECT_FALSE(rows[0].colour);
    EXPECT_TRUE(rows[0].text.starts_with("#C86432"));
    EXPECT_EQ(rows[1].colour, (Colour8{1, 2, 3}));
    EXPECT_EQ(rows[1].row, 2u);
    EXPECT_EQ(rows[2].problem, RowProblem::too_long);  // at the end, without a line break
    // A line of exactly the longest length is read.
    const std::vector<ListRow> fits = lines_of({"#010203" + std::string(kMaxLineBytes - 7, ' ')});
    ASSERT_EQ(fits.size(), 1u);
    EXPECT_EQ(fits[0].colour, (Colour8{1, 2, 3}));
}

TEST(ColourList, SheetRowsFromTextsNumbersAndThreeColumns) {
    cards::SheetBuilder builder;
    builder.add_text(0, 0, "外墙");
    builder.add_text(0, 1, "#C86432");
    builder.add_text(1, 0, "窗框");  // three number cells in a row
    builder.add_number(1, 1, CellKind::Number, 70);
    builder.add_number(1, 2, CellKind::Number, 130);
    builder.add_number(1, 3, CellKind::Number, 180);
    builder.add_text(2, 0, "说明");                  // no colour
    builder.add_text(3, 2, "  ");                    // blank: no row
    builder.add_number(4, 0, CellKind::Number, 70);  // not adjacent: no colour
    builder.add_number(4, 2, CellKind::Number, 130);
    builder.add_number(4, 4, CellKind::Number, 180);
    builder.add_number(5, 0, CellKind::Number, 1.5);  // not whole
    builder.add_number(5, 1, CellKind::Number, 2);
    builder.add_number(5, 2, CellKind::Number, 3);
    const cards::Sheet sheet = std::move(builder).finish();
    std::vector<ListRow> rows;
    sheet_rows(sheet, [&](ListRow row) {
        rows.push_back(std::move(row));
        return true;
    });
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].colour, (Colour8{200, 100, 50}));
    EXPECT_EQ(rows[0].label, "外墙");
    EXPECT_EQ(rows[1].colour, (Colour8{70, 130, 180}));
    EXPECT_EQ(rows[1].label, "窗框");
    EXPECT_EQ(rows[2].row, 3u);
    EXPECT_FALSE(rows[2].colour);
    EXPECT_EQ(rows[2].text, "说明");
    EXPECT_EQ(rows[3].row, 5u);
    EXPECT_FALSE(rows[3].colour);
    EXPECT_FALSE(rows[4].colour);
    // A reader that has had enough stops the rows.
    int seen = 0;
    sheet_rows(sheet, [&](ListRow) { return ++seen < 2; });
    EXPECT_EQ(seen, 2);
}

}  // namespace
}  // namespace velquor::record
