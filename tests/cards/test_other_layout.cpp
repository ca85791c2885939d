// The two common layouts that are not cards, told apart from cards and from other sheets: names
// with R, G and B in three columns of whole numbers, and names with a column of "#RRGGBB" texts;
// the card loader's message then says what the sheet holds.
#include <gtest/gtest.h>

#include <functional>

#include "cards/card_loader.h"
#include "cards/other_layout.h"
#include "cards/sheet/sheet_builder.h"

namespace velquor::cards {
namespace {

using Fill = std::function<void(SheetBuilder&)>;

// Builds small sheets in memory and asks find_other_layout what they are; where it finds a layout,
// layout_colours reads the colours out by that finding. three_rows writes the block several cases
// share: names in column 0 and components from col on, starting at first_row. The second test
// takes the whole way through load_card on fixture files, where the finding comes back in the
// CardError, both as text and as details.
void three_rows(SheetBuilder& b, std::uint32_t first_row, std::uint32_t col) {
    const double values[3][3] = {{200, 100, 50}, {70, 130, 180}, {0, 0, 255}};
    for (std::uint32_t r = 0; r < 3; ++r) {
        b.add_text(first_row + r, 0, "name " + std::to_string(r));
        for (std::uint32_t c = 0; c < 3; ++c)
            b.add_number(first_row + r, col + c, CellKind::Number, values[r][c]);
    }
}

TEST(OtherLayout, FoundWhereEveryRowHoldsANameAndItsColourThere) {
    // Columns count from 0, so value_column 1 is column B. For cases of kind none the last two
    // fields are not checked.
    struct Case {
        const char* what;
        Fill fill;
        OtherLayout kind;
        std::uint32_t value_column;
        bool header;
    };
    const Case cases[] = {
        {"three columns", [](SheetBuilder& b) { three_rows(b, 0, 1); }, OtherLayout::three_columns,
         1, false},
        {"three columns under titles",
         [](SheetBuilder& b) {
             // One text in the first component column is enough of a title row here; the colours
             // then start at row 1 and header is expected true.
             b.add_text(0, 0, "名称");
             b.add_text(0, 1, "R");
             three_rows(b, 1, 1);
         },
         OtherLayout::three_columns, 1, true},
        {"three columns after a note column", [](SheetBuilder& b) { three_rows(b, 0, 2); },
         OtherLayout::three_columns, 2, false},
        {"a hex column after the value",
         [](SheetBuilder& b) {
             // Row 0 already holds a colour, so there is no header. Column B has comma-separated
             // texts, and the hex texts are expected at column 2.
             b.add_text(0, 0, "外墙");
             b.add_text(0, 1, "200,100,50");
             b.add_text(0, 2, "#C86432");
             b.add_text(1, 0, "窗框");
             b.add_text(1, 1, "70,130,180");
             // Spaces around the text and the three-digit form are both accepted; each digit is
             // doubled, so #48b reads as 44 88 BB.
             b.add_text(1, 2, " #48b ");
         },
         OtherLayout::hex_column, 2, false},
        // Not these layouts: a card, a component beyond 255 or not whole, a row without its
        // name or colour below the first, a number for a name, no row of colour at all.
        {"a card",
         [](SheetBuilder& b) {
             b.add_text(0, 0, "Red");
             b.add_text(0, 1, "255,0,0");
         },
         OtherLayout::none, 0, false},
        {"256",
         [](SheetBuilder& b) {
             three_rows(b, 0, 1);
             b.add_number(3, 0, CellKind::Number, 0);
         },
         OtherLayout::none, 0, false},
        {"a component of 1.5",
         [](SheetBuilder& b) {
             // One component that is not whole rules the row out, though 2 and 3 beside it would
             // do.
             b.add_text(0, 0, "x");
             b.add_number(0, 1, CellKind::Number, 1.5);
             b.add_number(0, 2, CellKind::Number, 2);
             b.add_number(0, 3, CellKind::Number, 3);
         },
         OtherLayout::none, 0, false},
        {"a row of notes below",
         [](SheetBuilder& b) {
             // Rows 3 and 4 stay empty; the text at row 5 has no colour beside it, and that one
             // row undoes the three good ones above.
             three_rows(b, 0, 1);
             b.add_text(5, 0, "备注");
         },
         OtherLayout::none, 0, false},
        {"a card's colour texts before its values",
         [](SheetBuilder& b) {
             // In the accepted hex case the other value stands before the hex text; here a date
             // cell follows it, and the sheet is not taken for a hex column.
             b.add_text(0, 0, "Red");
             b.add_text(0, 1, "#FF0000");
             b.add_number(0, 2, CellKind::Date, 45292);
         },
         OtherLayout::none, 0, false},
        {"three columns before a note column",
         [](SheetBuilder& b) {
             // A gap for a note column before the components is accepted above; a text after them,
             // here in column E, is not.
             three_rows(b, 0, 1);
             b.add_text(0, 4, "备注");
         },
         OtherLayout::none, 0, false},
        {"titles alone",
         [](SheetBuilder& b) {
             b.add_text(0, 0, "名称");
             b.add_text(0, 1, "R");
         },
         OtherLayout::none, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SheetBuilder builder;
        c.fill(builder);
        // finish() is called on an rvalue and uses the builder up, so each case makes its own.
        const Sheet sheet = std::move(builder).finish();
        const std::optional<FoundLayout> found = find_other_layout(sheet);
        if (c.kind == OtherLayout::none) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(found->kind, c.kind);
        EXPECT_EQ(found->value_column, c.value_column);
        EXPECT_EQ(found->header, c.header);
        const std::vector<LayoutColour> colours = layout_colours(sheet, *found);
        // The count announced by the finding must be the number of colours actually read with it.
        EXPECT_EQ(colours.size(), found->colours);
        if (c.kind == OtherLayout::hex_column) {
            EXPECT_EQ(colours.back().colour, (Colour8{0x44, 0x88, 0xBB}));
            EXPECT_EQ(colours.back().name, "窗框");
        } else {
            // Position 1 is the second colour row with or without titles. Were a title row counted
            // as a colour, 200, 100, 50 would stand here instead.
            EXPECT_EQ(colours[1].colour, (Colour8{70, 130, 180}));
        }
    }
}

TEST(OtherLayout, TheLoadersMessageSaysWhatTheSheetHolds) {
    // says is a part of the message, not the whole, so the text around it may change freely.
    struct Case {
        const char* file;
        const char* says;
        OtherLayout kind;
    };
    const Case cases[] = {
        {"three_columns.xlsx",
         "names in column A with R, G and B as whole numbers 0-255 in columns B to D (3 colours, a "
         "title row above them)",
         OtherLayout::three_columns},
        {"hex_after_value.xlsx",
         "names in column A with \"#RRGGBB\" colour texts in column C (3 colours)",
         OtherLayout::hex_column},
    };
    for (const Case& c : cases) {
        const std::string path = std::string(VELQUOR_SOURCE_DIR "/tests/fixtures/record/") + c.file;
        try {
            load_card(path);
            // FAIL returns from the test, so a file that loads ends it and the cases after it do
            // not run.
            FAIL() << c.file;
        } catch (const CardError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            // The error carries the layout, the number of colours and the path as values, so a
            // caller need not parse the message.
            EXPECT_EQ(e.details().other_layout, c.kind);
            EXPECT_EQ(e.details().layout_colours, 3u);
            EXPECT_EQ(e.details().path, path);
        }
    }
    // A card broken otherwise is told as before.
    try {
        load_card(VELQUOR_SOURCE_DIR "/tests/fixtures/cards/number_in_b.openpyxl.xlsx");
        FAIL();
    } catch (const CardError& e) {
        EXPECT_EQ(e.details().other_layout, OtherLayout::none);
        EXPECT_EQ(std::string(e.what()).find("names in column A"), std::string::npos);
    }
}

}  // namespace
}  // namespace velquor::cards
