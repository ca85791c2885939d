/*
 * Words a cell's kind and position for messages, and brings a filled sheet into its final form.
 * Both forms of a kind's name come from one table, so they cannot drift apart. finish_sheet works
 * in a fixed order: sorting makes cells of one position neighbours, the pass over neighbours drops
 * duplicates, and the extent is measured on what is left.
 */
#include "cards/sheet/sheet.h"

#include <algorithm>

namespace velquor::cards {
namespace {

struct KindWords {
    std::string_view name;
    std::string_view phrase;
};

KindWords kind_words(CellKind kind) {
    switch (kind) {
        case CellKind::Text:
            return {"text", "text"};
        case CellKind::Number:
            return {"number", "a number"};
        case CellKind::Date:
            return {"date", "a date"};
        case CellKind::Boolean:
            return {"boolean", "a true/false value"};
        case CellKind::Error:
            return {"error", "an error value"};
    }
    // A value that no case lists still gets words.
    return {"unknown", "an unknown value"};
}

}  // namespace

std::string_view cell_kind_name(CellKind kind) { return kind_words(kind).name; }

std::string_view cell_kind_phrase(CellKind kind) { return kind_words(kind).phrase; }

std::string cell_reference(std::uint32_t row, std::uint32_t col) {
    std::string letters;
    // Letters have no zero digit, hence the n - 1 at each step: col 27 starts at n = 28, gives
    // 'B', then n = 1 gives 'A', so "AB". The 64-bit n keeps col + 1 from wrapping.
    for (std::uint64_t n = std::uint64_t{col} + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters + std::to_string(std::uint64_t{row} + 1);
}

void finish_sheet(Sheet& sheet) {
    auto before = [](const Cell& a, const Cell& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    };
    // Readers usually deliver cells in order; only sort when they did not.
    if (!std::is_sorted(sheet.cells.begin(), sheet.cells.end(),
                        [&](const Cell& a, const Cell& b) { return before(a, b); })) {
        // Must be stable: cells of one position keep their order of arrival, which decides the one
        // kept below.
        std::stable_sort(sheet.cells.begin(), sheet.cells.end(), before);
    }
    // Keep the last of cells that share a position.
    std::vector<Cell>& cells = sheet.cells;
    std::size_t out = 0;
    // Compacts in place: out never passes i, so no unread cell is overwritten.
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
        sheet.col_count = std::max<std::uint32_t>(sheet.col_count, cell.col + 1);
    }
}

}  // namespace velquor::cards
