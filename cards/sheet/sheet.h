// What a workbook reader delivers: the first sheet's cells that hold a value, and its extent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cards/sheet/card_error.h"
#include "cards/sheet/kept_budget.h"
#include "core/cell_kind.h"
#include "core/text_store.h"

namespace velquor::cards {

// A kind's short name, as tools print it: "text", "number", "date", "boolean", "error".
std::string_view cell_kind_name(CellKind kind);

// A kind as a message says what a cell holds: "text", "a number", "a date", "a true/false
// value", "an error value".
std::string_view cell_kind_phrase(CellKind kind);

// The "A1"-style reference of a 0-based cell position: "A1", "C7", "AA1", "XFD1048576".
std::string cell_reference(std::uint32_t row, std::uint32_t col);

// One cell that holds a value. Empty cells (style only, blank records, a formula with no
// cached result) are never stored. 16 bytes: a card of a million colours has millions of cells.
struct Cell {
    std::uint32_t row = 0;       // 0-based
    std::uint32_t col : 24 = 0;  // 0-based, column A is 0; no format has 2^24 columns
    CellKind kind : 8 = CellKind::Text;
    union {
        std::uint32_t text = 0;  // Text: index into Sheet::texts (shared strings stay shared)
        double number;           // the other kinds: number, date serial, 1/0, or error code
    };
};
static_assert(sizeof(Cell) == KeptBudget::kCellBytes);

struct Sheet {
    TextStore texts;              // UTF-8
    std::vector<Cell> cells;      // sorted by (row, col), each position at most once
    std::uint32_t row_count = 0;  // extent: rows 0..row_count-1 (0 when no cell)
    std::uint32_t col_count = 0;  // extent: columns 0..col_count-1
    // What the reader counted of the cells and texts it kept.
    KeptBudget budget;

    std::string_view text_of(const Cell& cell) const { return texts[cell.text]; }
};

// Called by each reader once its cells are collected: sorts the cells by position (a later
// cell at the same position replaces an earlier one) and sets the extent from the cells alone.
void finish_sheet(Sheet& sheet);

}  // namespace velquor::cards
