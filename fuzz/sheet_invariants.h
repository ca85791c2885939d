// What every reader promises of the sheet it delivers, checked by the reader fuzz targets.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "cards/sheet/sheet.h"

namespace velquor::cards::fuzzing {

[[noreturn]] inline void broken(const char* promise) {
    std::fprintf(stderr, "sheet invariant broken: %s\n", promise);
    std::abort();
}

// Cells in (row, col) order with each position once, inside an extent that the cells fill to
// its last row and column, and texts that exist.
inline void check_sheet_invariants(const Sheet& sheet) {
    const Cell* previous = nullptr;
    std::uint32_t rows = 0, cols = 0;
    for (const Cell& cell : sheet.cells) {
        if (cell.kind == CellKind::Text && cell.text >= sheet.texts.size())
            broken("a text cell refers to a text that does not exist");
        if (cell.row >= sheet.row_count || cell.col >= sheet.col_count)
            broken("a cell lies outside the extent");
        if (previous &&
            (previous->row > cell.row || (previous->row == cell.row && previous->col >= cell.col)))
            broken("cells out of order or a position given twice");
        if (cell.row + 1 > rows) rows = cell.row + 1;
        if (cell.col + 1 > cols) cols = cell.col + 1;
        previous = &cell;
    }
    if (rows != sheet.row_count || cols != sheet.col_count)
        broken("the extent is not the one the cells give");
}

}  // namespace velquor::cards::fuzzing
