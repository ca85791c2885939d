/*
 * Manages the room and the end of a sheet under construction. The grow functions run when a list
 * is full, after the budget has counted the new entry, so a refused entry grows nothing.
 */
#include "cards/sheet/sheet_builder.h"

#include <algorithm>
#include <utility>

#include "core/large_pages.h"

namespace velquor::cards {

void SheetBuilder::reserve_cells(std::size_t count) {
    reserve_in_large_pages(sheet_.cells,
                           sheet_.cells.size() + std::min(count, KeptBudget::kMaxCells));
}

void SheetBuilder::reserve_texts(std::size_t count) {
    sheet_.texts.reserve(sheet_.texts.size() + std::min(count, KeptBudget::kMaxTexts));
}

// The budget goes back with the lists; otherwise a part read twice would be counted twice.
void SheetBuilder::rollback(const Mark& mark) {
    sheet_.cells.resize(mark.cells);
    sheet_.texts.resize(mark.texts);
    sheet_.budget = mark.budget;
}

Sheet SheetBuilder::finish() && {
    finish_sheet(sheet_);
    return std::move(sheet_);
}

void SheetBuilder::grow_cells() {
    std::vector<Cell>& cells = sheet_.cells;
    const std::size_t doubled = cells.capacity() < 8 ? 16 : 2 * cells.capacity();
    // Capacity goes 16, 32, 64 and so on up to kMaxCells; size + 1 guarantees room for the cell
    // being added.
    reserve_in_large_pages(cells,
                           std::max(cells.size() + 1, std::min(doubled, KeptBudget::kMaxCells)));
}

void SheetBuilder::grow_texts() {
    // Sheets with texts of their own usually hold little else: room for one text per cell still
    // to come, growing geometrically beyond that.
    TextStore& texts = sheet_.texts;
    const std::size_t cells_to_come = sheet_.cells.capacity() - sheet_.cells.size();
    // With 100 cell places free and no text yet, this asks for 100 texts rather than 16.
    const std::size_t wanted = std::max(texts.size() + cells_to_come, 2 * texts.size() + 16);
    texts.reserve(std::max(texts.size() + 1, std::min(wanted, KeptBudget::kMaxTexts)));
}

}  // namespace velquor::cards
