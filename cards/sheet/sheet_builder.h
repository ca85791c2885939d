// How a reader keeps the cells it finds: one sheet, filled within the budget of what a reader
// may keep.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cards/sheet/sheet.h"

namespace velquor::cards {

// Owns the sheet being read and counts each cell and text in its budget as it is added, so a
// workbook that describes more than a card can hold is refused before it is kept. Its lists
// grow geometrically, but never past what the budget lets through.
class SheetBuilder {
  public:
    // Room for `count` more cells or texts, for a reader that can tell how many will come (no
    // more than the budget lets through): large cards then spare the copies of a growing list.
    void reserve_cells(std::size_t count);
    void reserve_texts(std::size_t count);

    // A cell, its text (if any) already kept.
    void add_cell(const Cell& cell) {
        sheet_.budget.add_cell();
        if (sheet_.cells.size() == sheet_.cells.capacity()) grow_cells();
        sheet_.cells.push_back(cell);
    }
    // A text, without a cell: the next entry of a shared-string table, or the text of a cell
    // still to come. Returns its index.
    std::uint32_t add_string(std::string_view text) {
        sheet_.budget.add_text(text.size());
        if (sheet_.texts.size() == sheet_.texts.capacity()) grow_texts();
        sheet_.texts.push_back(text);
        return static_cast<std::uint32_t>(sheet_.texts.size() - 1);
    }

    // A cell of any kind but text: a number, a date serial, 1/0, or an error code.
    void add_number(std::uint32_t row, std::uint32_t col, CellKind kind, double value) {
        Cell cell;
        cell.row = row;
        cell.col = col;
        cell.kind = kind;
        cell.number = value;
        add_cell(cell);
    }
    // A text cell that refers to a text already kept, below text_count(): a shared string.
    void add_shared(std::uint32_t row, std::uint32_t col, std::uint32_t text) {
        Cell cell;
        cell.row = row;
        cell.col = col;
        cell.kind = CellKind::Text;
        cell.text = text;
        add_cell(cell);
    }
    // A text cell with a text of its own.
    void add_text(std::uint32_t row, std::uint32_t col, std::string_view text) {
        add_shared(row, col, add_string(text));
    }

    std::size_t text_count() const { return sheet_.texts.size(); }
    const Sheet& sheet() const { return sheet_; }

    // What the sheet held at one moment, to go back to when a part is read again from its start.
    struct Mark {
        std::size_t cells;
        std::size_t texts;
        KeptBudget budget;
    };
    Mark mark() const { return {sheet_.cells.size(), sheet_.texts.size(), sheet_.budget}; }
    void rollback(const Mark& mark);

    // The sheet, its cells sorted and its extent set (finish_sheet).
    Sheet finish() &&;

  private:
    void grow_cells();
    void grow_texts();

    Sheet sheet_;
};

}  // namespace velquor::cards
