#include "cards/sheet.h"

#include <algorithm>

namespace velquor::cards {

void finish_sheet(Sheet& sheet) {
    auto before = [](const Cell& a, const Cell& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    };
    // Readers usually deliver cells in order; only sort when they did not.
    if (!std::is_sorted(sheet.cells.begin(), sheet.cells.end(),
                        [&](const Cell& a, const Cell& b) { return before(a, b); })) {
        std::stable_sort(sheet.cells.begin(), sheet.cells.end(), before);
    }
    // Keep the last of cells that share a position.
    std::vector<Cell>& cells = sheet.cells;
    std::size_t out = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (out > 0 && cells[out - 1].row == cells[i].row && cells[out - 1].col == cells[i].col) {
            cells[out - 1] = cells[i];
        } else {
            cells[out++] = cells[i];
        }
    }
    cells.resize(out);

    sheet.row_count = 0;
    sheet.col_count = 0;
    for (const Cell& cell : cells) {
        sheet.row_count = std::max(sheet.row_count, cell.row + 1);
        sheet.col_count = std::max(sheet.col_count, cell.col + 1);
    }
}

}  // namespace velquor::cards
