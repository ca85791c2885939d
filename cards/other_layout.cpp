/*
 * Recognises a colour list kept in another layout and reads its colours out. The cells are grouped
 * into rows, candidate columns are taken from the first two rows, and a candidate stands only if
 * the whole sheet agrees with it. The FoundLayout that results carries the kind and value column
 * that layout_colours needs to read the same sheet again. Both passes go through row_colour, so a
 * row counted as a colour in the search is also one that is returned.
 */
#include "cards/other_layout.h"

#include <cmath>

#include "core/text/number_text.h"

namespace velquor::cards {
namespace {

std::string column_letters(std::uint32_t column) {
    // Row 0 is written as "1", a single digit, so dropping one character leaves just the letters.
    const std::string reference = cell_reference(0, column);
    return reference.substr(0, reference.size() - 1);  // "AB1" less its row
}

// The whole-number test lets row_colour cast to a byte without loss: 255 passes, 127.5 and 256 do
// not. NaN fails the comparisons.
bool is_component(const Cell& cell) {
    return cell.kind == CellKind::Number && cell.number >= 0 && cell.number <= 255 &&
           std::floor(cell.number) == cell.number;
}

// "#RRGGBB" or "#RGB", hexadecimal digits of either case, blanks around it.
std::optional<Colour8> colour_text_of(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Seven characters are "#RRGGBB" and four "#RGB"; the indexing below relies on one of these
    // lengths.
    if (text.size() != 7 && text.size() != 4) return std::nullopt;
    if (text.front() != '#') return std::nullopt;
    for (char c : text.substr(1))
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    // Valid only for the hexadecimal digits checked above: 'c' and 'C' both give 2 + 10 = 12.
    const auto digit = [](char c) {
        return static_cast<std::uint8_t>(
            std::isdigit(static_cast<unsigned char>(c))
                ? c - '0'
                : (std::tolower(static_cast<unsigned char>(c)) - 'a' + 10));
    };
    // Multiplying by 17 doubles the digit, as the short form means: "8" becomes 8 * 17 = 136,
    // which is 0x88, and "F" becomes 255.
    if (text.size() == 4)
        return Colour8{static_cast<std::uint8_t>(digit(text[1]) * 17),
                       static_cast<std::uint8_t>(digit(text[2]) * 17),
                       static_cast<std::uint8_t>(digit(text[3]) * 17)};
    // "1A" gives 1 * 16 + 10 = 26. The pairs start at 1, 3 and 5 because the "#" is at 0.
    const auto pair = [&](std::size_t at) {
        return static_cast<std::uint8_t>(digit(text[at]) * 16 + digit(text[at + 1]));
    };
    return Colour8{pair(1), pair(3), pair(5)};
}

// One row's cells, by column.
struct Row {
    // Both pointers go into the sheet's own cell list, so a Row is valid only while that list is
    // unchanged.
    const Cell* first;
    const Cell* last;  // one past
    const Cell* at(std::uint32_t column) const {
        for (const Cell* c = first; c != last; ++c)
            if (c->col == column) return c;
        return nullptr;
    }
};

// The colour of `row` in `layout`'s columns, where its name is text.
std::optional<Colour8> row_colour(const Sheet& sheet, const Row& row, OtherLayout kind,
                                  std::uint32_t value_column) {
    const Cell* name = row.at(0);
    if (name == nullptr || name->kind != CellKind::Text) return std::nullopt;
    if (kind == OtherLayout::hex_column) {
        const Cell* value = row.at(value_column);
        if (value == nullptr || value->kind != CellKind::Text) return std::nullopt;
        return colour_text_of(sheet.text_of(*value));
    }
    const Cell* r = row.at(value_column);
    // The three values must be in adjacent columns; a gap gives a null pointer, and the row then
    // has no colour.
    const Cell* g = row.at(value_column + 1);
    const Cell* b = row.at(value_column + 2);
    if (!r || !g || !b || !is_component(*r) || !is_component(*g) || !is_component(*b))
        return std::nullopt;
    return Colour8{static_cast<std::uint8_t>(r->number), static_cast<std::uint8_t>(g->number),
                   static_cast<std::uint8_t>(b->number)};
}

std::vector<Row> rows_of(const Sheet& sheet) {
    std::vector<Row> rows;
    const Cell* cells = sheet.cells.data();
    // Relies on the cells of one row standing next to each other in the list. A row without cells
    // gives no Row, so blank lines cannot spoil a layout, and each Row holds at least one cell,
    // which lets try_layout read `first->row` unchecked.
    for (std::size_t i = 0; i < sheet.cells.size();) {
        std::size_t end = i;
        while (end < sheet.cells.size() && sheet.cells[end].row == sheet.cells[i].row) ++end;
        rows.push_back({cells + i, cells + end});
        i = end;
    }
    return rows;
}

// Whether every row (the first aside, where it holds titles) has its colour in these columns.
std::optional<FoundLayout> try_layout(const Sheet& sheet, const std::vector<Row>& rows,
                                      OtherLayout kind, std::uint32_t value_column) {
    // The colours stand in the last columns, where the card layout looks for its values: a
    // colour column before the values is a card's (names, "#RRGGBB", "R,G,B") with a bad cell.
    const std::uint32_t last = value_column + (kind == OtherLayout::three_columns ? 2 : 0);
    // With values from column 1, three columns end at column 3, so the sheet must have exactly 4
    // columns.
    if (last + 1 != sheet.col_count) return std::nullopt;
    FoundLayout layout{kind, 0, value_column, 0, false};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (row_colour(sheet, rows[i], kind, value_column)) {
            // Titles are excused only in the sheet's row 0. If the first row with cells lies lower
            // and has no colour, the layout is refused like for any other bad row.
            ++layout.colours;
        } else if (i == 0 && rows[i].first->row == 0) {
            layout.header = true;
        } else {
            return std::nullopt;
        }
    }
    // A sheet with nothing but a title row gets this far without a colour.
    if (layout.colours == 0) return std::nullopt;
    return layout;
}

}  // namespace

std::optional<FoundLayout> find_other_layout(const Sheet& sheet) {
    const std::vector<Row> rows = rows_of(sheet);
    if (rows.empty()) return std::nullopt;
    // The columns are those of a row that holds a colour: the first or the second row.
    for (std::size_t sample = 0; sample < std::min<std::size_t>(2, rows.size()); ++sample)
        for (const Cell* cell = rows[sample].first; cell != rows[sample].last; ++cell) {
            if (cell->col == 0) continue;
            for (OtherLayout kind : {OtherLayout::three_columns, OtherLayout::hex_column})
                if (row_colour(sheet, rows[sample], kind, cell->col))
                    if (std::optional<FoundLayout> found = try_layout(sheet, rows, kind, cell->col))
                        return found;
        }
    return std::nullopt;
}

std::vector<LayoutColour> layout_colours(const Sheet& sheet, const FoundLayout& layout) {
    std::vector<LayoutColour> colours;
    // A title row yields no colour and drops out here. Where there is a colour, row_colour has
    // already found a text cell in column 0, so `row.at(0)` is not null.
    for (const Row& row : rows_of(sheet))
        if (const std::optional<Colour8> colour =
                row_colour(sheet, row, layout.kind, layout.value_column))
            colours.push_back({std::string(sheet.text_of(*row.at(0))), *colour});
    return colours;
}

std::string layout_description(const FoundLayout& layout) {
    std::string text = "names in column A with ";
    if (layout.kind == OtherLayout::three_columns)
        text += "R, G and B as whole numbers 0-255 in columns " +
                column_letters(layout.value_column) + " to " +
                column_letters(layout.value_column + 2);
    else
        text += "\"#RRGGBB\" colour texts in column " + column_letters(layout.value_column);
    text += " (" + std::to_string(layout.colours) + " colours" +
            (layout.header ? ", a title row above them" : "") + ")";
    return text;
}

void add_layout_details(const FoundLayout& layout, FaultDetails& details) {
    // The column stays a zero-based number here, while layout_description turns it into letters.
    details.other_layout = layout.kind;
    details.layout_column = layout.value_column;
    details.layout_colours = layout.colours;
}

}  // namespace velquor::cards
