// The lexical pieces of the .xlsx reader whose mistakes would slip past most fixtures:
// date serials around the 1900 leap-year quirk, escape decoding, reference limits, targets.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cards/package/part_name.h"
#include "cards/xlsx/cell_reference.h"
#include "cards/xlsx/cell_values.h"
#include "cards/xlsx/iso_date.h"
#include "cards/xml/escapes.h"

namespace velquor::cards::xlsx {
namespace {

TEST(IsoDateSerial, CountsLikeTheSpreadsheets) {
    struct Case {
        const char* text;
        bool date1904;
        std::optional<double> serial;
    };
    // Whole days come from the date and the fraction from the seconds of the day over 86400, so
    // T06:00 gives 21600 / 86400 = 0.25. The 1904 base lies 1462 below the other one: four years
    // of 365 days, the first day counted as 1, and the skipped serial 60. That turns 44197 into
    // 42735. A time without a date yields the bare fraction under either base's day 0.
    const Case cases[] = {
        {"1899-12-30", false, 0},  // before the first day, as other tools count
        {"1899-12-31", false, 0},
        {"1900-01-01", false, 1},
        {"1900-02-28", false, 59},
        {"1900-03-01", false, 61},  // serial 60 is the 29 February 1900 that never was
        {"2021-01-01", false, 44197},
        {"2021-01-01T10:10:10", false, 44197 + (10 * 3600 + 10 * 60 + 10) / 86400.0},
        {"2021-01-01T18:00:00.5Z", false, 44197 + (18 * 3600 + 0.5) / 86400.0},
        {"10:10:10", false, (10 * 3600 + 10 * 60 + 10) / 86400.0},
        {"T06:00", false, 0.25},
        {"1904-01-01", true, 0},
        {"1904-01-02", true, 1},
        {"2021-01-01", true, 44197 - 1462},
        {"2024-02-29", false, 45351},
        {"2023-02-29", false, std::nullopt},
        {"2021-13-01", false, std::nullopt},
        {"2021-01-01T24:00", false, std::nullopt},
        {"2021-01-01 10:00", false, std::nullopt},
        {"21-01-01", false, std::nullopt},
        {"", false, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> serial = iso_date_serial(c.text, c.date1904);
        // Stops the test on a mismatch, so the dereferences below never touch an empty optional.
        ASSERT_EQ(serial.has_value(), c.serial.has_value()) << c.text;
        if (serial) {
            // Compares within a few units in the last place, as the day fraction may round
            // differently depending on the order of the arithmetic.
            EXPECT_DOUBLE_EQ(*serial, *c.serial) << c.text;
        }
    }
}

TEST(Unescape, DecodesLeftToRight) {
    // Each escape consumes both of its underscores. In "_x005F_x000D_" the first one becomes "_"
    // and leaves "x000D_", which no longer opens an escape; decoding the result again would
    // wrongly produce a carriage return. A high and a low surrogate in adjacent escapes join into
    // one character: D83D and DE00 give U+1F600, four bytes in UTF-8.
    const std::pair<const char*, const char*> cases[] = {
        {"a_x000D_b", "a\rb"},
        {"_x005F_x000D_", "_x000D_"},
        {"_x005f_", "_"},
        {"_xD83D__xDE00_", "\xF0\x9F\x98\x80"},
        {"_xD83D_x",
         "\xEF\xBF\xBD"
         "x"},  // lone surrogate
        {"_xDE00_", "\xEF\xBF\xBD"},
        {"_x4E2D_", "中"},
        {"_x00_ _x12G4_ _x0041", "_x00_ _x12G4_ _x0041"},  // not escapes
        {"__x0041__", "_A_"},
        {"no escapes", "no escapes"},
    };
    for (const auto& [text, decoded] : cases) {
        // The leading "<" shows that decoding appends to the string and keeps what it already
        // held.
        std::string out = "<";
        xml::append_unescaped(out, text);
        EXPECT_EQ(out, std::string("<") + decoded) << text;
    }
}

TEST(CellReference, ParsesWithinTheSheetLimits) {
    struct Case {
        const char* text;
        bool valid;
        std::uint32_t row, col;
    };
    // Positions count from zero while references count from one. "Ab12" has column 1 * 26 + 2 =
    // 28, stored as 27, and row 12, stored as 11. Leading zeros are accepted because the row limit
    // applies to the value, not to the number of digits.
    const Case cases[] = {
        {"A1", true, 0, 0},
        {"c7", true, 6, 2},
        {"Ab12", true, 11, 27},
        {"XFD1048576", true, 1048575, 16383},
        {"XFE1", false, 0, 0},
        {"A1048577", false, 0, 0},
        {"A0", false, 0, 0},
        {"A", false, 0, 0},
        {"12", false, 0, 0},
        {"A1B", false, 0, 0},
        {"$A$1", false, 0, 0},
        {"AAAAA1", false, 0, 0},
        {"A99999999999", false, 0, 0},
        {"A0000001", true, 0, 0},
        {"b000000000001048576", true, 1048575, 1},
        {"A00", false, 0, 0},
        {"A0001x", false, 0, 0},
    };
    for (const Case& c : cases) {
        CellPosition position;
        ASSERT_EQ(parse_cell_reference(c.text, position), c.valid) << c.text;
        // The position is checked only after a successful parse; the zeros in the invalid rows are
        // fillers.
        if (c.valid) {
            EXPECT_EQ(position.row, c.row) << c.text;
            EXPECT_EQ(position.col, c.col) << c.text;
        }
    }
}

TEST(PartNames, TargetsResolveAgainstTheSourceFolder) {
    EXPECT_EQ(package::resolve_target("xl/workbook.xml", "worksheets/sheet1.xml"),
              "xl/worksheets/sheet1.xml");
    EXPECT_EQ(package::resolve_target("xl/workbook.xml", "/xl/sharedStrings.xml"),
              "xl/sharedStrings.xml");
    EXPECT_EQ(package::resolve_target("xl/workbook.xml", "../other/./book.xml"), "other/book.xml");
    // Steps above the package root are dropped: "xl" uses up the first "..", and the other two
    // have nothing left to remove.
    EXPECT_EQ(package::resolve_target("xl/workbook.xml", "../../../x.xml"), "x.xml");
    EXPECT_EQ(package::resolve_target("", "xl\\workbook.xml"), "xl/workbook.xml");
    EXPECT_EQ(package::relationships_part_of("xl/workbook.xml"), "xl/_rels/workbook.xml.rels");
    // An empty source name stands for the package itself, whose relationships sit in the root
    // folder.
    EXPECT_EQ(package::relationships_part_of(""), "_rels/.rels");
    EXPECT_EQ(package::part_key("/XL\\SharedStrings.xml"), "xl/sharedstrings.xml");
}

TEST(Numbers, ReadWithoutLocaleInXmlSchemaForm) {
    EXPECT_EQ(parse_number(" 1.5\n"), 1.5);
    EXPECT_EQ(parse_number("+2E-1"), 0.2);
    // Negative zero equals 0.0 in this comparison, so the sign of the result is not tested.
    EXPECT_EQ(parse_number("-0"), 0.0);
    EXPECT_FALSE(parse_number("1,5"));
    EXPECT_FALSE(parse_number("1 5"));
    EXPECT_FALSE(parse_number("+-1"));
    EXPECT_FALSE(parse_number("0x10"));
    EXPECT_FALSE(parse_number(""));
    EXPECT_EQ(parse_index("007"), 7u);
    EXPECT_FALSE(parse_index("-1"));
    EXPECT_FALSE(parse_index("1.0"));
    // With 23 digits this exceeds even 64 bits, so it must be refused rather than wrapped to a
    // small index.
    EXPECT_FALSE(parse_index("99999999999999999999999"));
}

}  // namespace
}  // namespace velquor::cards::xlsx
