/*
 * Collects a reader's cells and texts into one sheet. The adding methods end in push_cell or
 * push_text, which charge the budget first, then make room, then store. Since the charge throws
 * past a limit, a refused entry neither grows a list nor enters it. finish sorts the cells, sets
 * the extent and gives the sheet away, so it comes last.
 */
#include "cards/sheet_builder.h"

#include <algorithm>
#include <utility>

namespace velquor::cards {

void SheetBuilder::reserve_cells(std::size_t count) {
    sheet_.cells.reserve(sheet_.cells.size() + std::min(count, KeptBudget::kMaxCells));
}

void SheetBuilder::reserve_texts(std::size_t count) {
    sheet_.texts.reserve(sheet_.texts.size() + std::min(count, KeptBudget::kMaxTexts));
}

void SheetBuilder::add_number(std::uint32_t row, std::uint32_t col, CellKind kind, double value) {
    Cell cell;
    cell.row = row;
    cell.col = col;
    cell.kind = kind;
    cell.number = value;
    push_cell(cell);
}

void SheetBuilder::add_text(std::uint32_t row, std::uint32_t col, std::string_view text) {
    push_text(text);
    // The text was pushed just before, so it is the last entry: the third text gets index 2.
    add_shared(row, col, static_cast<std::uint32_t>(sheet_.texts.size() - 1));
}

void SheetBuilder::add_shared(std::uint32_t row, std::uint32_t col, std::uint32_t text) {
    Cell cell;
    cell.row = row;
    cell.col = col;
    cell.kind = CellKind::Text;
    cell.text = text;
    push_cell(cell);
}

void SheetBuilder::add_shared_string(std::string_view text) { push_text(text); }

// Entries added since the mark are cut off, and their charge is undone with them. The mark must
// not be ahead of the sheet, as resize would then add empty entries.
void SheetBuilder::rollback(const Mark& mark) {
    sheet_.cells.resize(mark.cells);
    sheet_.texts.resize(mark.texts);
    sheet_.budget = mark.budget;
}

Sheet SheetBuilder::finish() && {
    finish_sheet(sheet_);
    return std::move(sheet_);
}

void SheetBuilder::push_cell(const Cell& cell) {
    sheet_.budget.add_cell();
    std::vector<Cell>& cells = sheet_.cells;
    if (cells.size() == cells.capacity()) {
        const std::size_t doubled = cells.capacity() < 8 ? 16 : 2 * cells.capacity();
        // The cap keeps doubling from reserving more than the budget can admit, while size + 1
        // makes sure that the push below has room.
        cells.reserve(std::max(cells.size() + 1, std::min(doubled, KeptBudget::kMaxCells)));
    }
    cells.push_back(cell);
}

void SheetBuilder::push_text(std::string_view text) {
    sheet_.budget.add_text(text.size());
    TextStore& texts = sheet_.texts;
    if (texts.size() == texts.capacity()) {
        // Sheets with texts of their own usually hold little else: room for one text per cell
        // still to come, growing geometrically beyond that.
        const std::size_t cells_to_come = sheet_.cells.capacity() - sheet_.cells.size();
        // Takes the larger of the two guesses: with 10 texts and 50 free cell places, 60 rather
        // than 36.
        const std::size_t wanted = std::max(texts.size() + cells_to_come, 2 * texts.size() + 16);
        texts.reserve(std::max(texts.size() + 1, std::min(wanted, KeptBudget::kMaxTexts)));
    }
    texts.push_back(text);
}

}  // namespace velquor::cards
