#include "cards/card_map.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <utility>

#include "cards/position_table.h"
#include "core/text/number_text.h"

namespace velquor::cards {
namespace {

std::uint64_t hash_text(std::string_view text) {
    return mix_hash(std::hash<std::string_view>{}(text));
}

// `name_cell` tells apart NaN names, which equal no name, not even another NaN: hashed alike,
// a card of them would probe one ever longer chain.
std::uint64_t hash_number(double number, std::uint32_t name_cell) {
    if (std::isnan(number)) return mix_hash(name_cell ^ 0x7ff8f00dbadc0ffeULL);
    if (number == 0) number = 0;  // -0.0 and 0.0 are one name
    return mix_hash(std::bit_cast<std::uint64_t>(number) ^ 0x9e3779b97f4a7c15ULL);
}

// What a cell that should hold text holds, as the user would recognise it.
FaultDetails about_cell_not_text(const Cell& cell) {
    FaultDetails details;
    details.row = cell.row;
    details.column = cell.col;
    details.content = cell.kind;
    if (cell.kind == CellKind::Number) details.value = number_text(cell.number);
    if (cell.kind == CellKind::Boolean) details.value = cell.number != 0 ? "TRUE" : "FALSE";
    return details;
}

// Texts at least this long have their hash kept, by text, so that a long name that stands on
// many rows is hashed once rather than on every row.
constexpr std::size_t kLongText = 256;

// Comes first when the columns are read one after the other, each from top to bottom.
bool before_by_column(const Cell& a, const Cell& b) {
    return a.col != b.col ? a.col < b.col : a.row < b.row;
}

}  // namespace

// Fills a CardMap row by row. Names are found again through a hash table of positions, so that
// each row costs one probe whatever the card's size.
class CardMapBuilder {
  public:
    CardMapBuilder(const Sheet& sheet, std::size_t expected) : map_(sheet), positions_(expected) {
        map_.entries_.reserve(expected);
    }

    // `name` is the name cell; it and value_text are CardMap::kNone when missing.
    using Row = CardMap::Stored;

    std::uint64_t hash_of(const Row& row) {
        if (row.name == CardMap::kNone) return hash_text({});
        const Cell& cell = map_.sheet_->cells[row.name];
        if (cell.kind != CellKind::Text) return hash_number(cell.number, row.name);
        const std::string_view text = map_.sheet_->text_of(cell);
        if (text.size() < kLongText) return hash_text(text);
        const auto [kept, added] = long_text_hashes_.try_emplace(cell.text, 0);
        if (added) kept->second = hash_text(text);
        return kept->second;
    }

    void store(const Row& row, std::uint64_t hash) {
        const auto position = static_cast<std::uint32_t>(map_.entries_.size());
        const NameView name = cell_name(row.name);
        const auto found = positions_.find_or_add(
            hash,
            [&](std::uint32_t at) { return same_name(map_.entries_[at].name, row.name, name); },
            position);
        if (found) {
            map_.entries_[*found].value_text = row.value_text;
            map_.entries_[*found].row = row.row;
        } else {
            map_.entries_.push_back(row);
        }
    }

    // Stores the rows in order; on a large card the name lookups overlap their cache misses.
    void store_all(const std::vector<Row>& rows) {
        for_each_prefetched(
            positions_, rows.size(), [&](std::size_t i) { return hash_of(rows[i]); },
            [&](std::size_t i, std::uint64_t hash) { store(rows[i], hash); });
    }

    // The map, its names now found without the sheet's cells.
    CardMap take() && {
        for (CardMap::Stored& entry : map_.entries_) {
            if (entry.name == CardMap::kNone) continue;
            const Cell& cell = map_.sheet_->cells[entry.name];
            if (cell.kind == CellKind::Text) {
                entry.name = cell.text;
            } else {
                entry.name =
                    static_cast<std::uint32_t>(map_.numbers_.size()) | CardMap::kNumberName;
                map_.numbers_.push_back(cell.number);
            }
        }
        return std::move(map_);
    }

  private:
    // Two cells that refer to one text (a shared string on many rows) hold one name, found
    // without comparing the text itself.
    bool same_name(std::uint32_t stored_cell, std::uint32_t new_cell, const NameView& name) const {
        if (stored_cell != CardMap::kNone && new_cell != CardMap::kNone) {
            const Cell& a = map_.sheet_->cells[stored_cell];
            const Cell& b = map_.sheet_->cells[new_cell];
            if (a.kind == CellKind::Text && b.kind == CellKind::Text && a.text == b.text)
                return true;
        }
        return cell_name(stored_cell) == name;
    }

    NameView cell_name(std::uint32_t name_cell) const {
        if (name_cell == CardMap::kNone) return std::string_view{};
        const Cell& cell = map_.sheet_->cells[name_cell];
        if (cell.kind == CellKind::Text) return map_.sheet_->text_of(cell);
        return cell.number;
    }

    CardMap map_;
    PositionTable positions_;
    std::unordered_map<std::uint32_t, std::uint64_t> long_text_hashes_;  // text -> hash
};

NameView CardMap::name(std::size_t i) const {
    const std::uint32_t name = entries_[i].name;
    if (name == kNone) return std::string_view{};
    if (name & kNumberName) return numbers_[name & ~kNumberName];
    return sheet_->texts[name];
}

std::uint32_t CardMap::name_text(std::size_t i) const {
    const std::uint32_t name = entries_[i].name;
    return name == kNone || (name & kNumberName) ? kNone : name;
}

std::string_view CardMap::value(std::size_t i) const {
    const std::uint32_t text = entries_[i].value_text;
    return text == kNone ? std::string_view{} : sheet_->texts[text];
}

CardMap read_card_map(const Sheet& sheet) {
    if (sheet.col_count < 2) {
        throw CardError(
            Fault::card_too_few_columns,
            "the card has fewer than two columns (names in column A, values in the last column)");
    }
    const std::uint32_t value_col = sheet.col_count - 1;
    const std::vector<Cell>& cells = sheet.cells;
    constexpr std::uint32_t kNone = CardMap::kNone;
    if (cells.size() >= CardMap::kNumberName || sheet.texts.size() >= CardMap::kNumberName)
        throw CardError(Fault::card_file_too_large,
                        "the sheet holds too many cells for a colour card");

    // First the rows, each with its name cell and value text, then the map from them.
    std::vector<CardMap::Stored> rows;
    rows.reserve(std::min<std::size_t>(sheet.row_count, cells.size()) + 1);
    const Cell* first_not_text = nullptr;
    std::uint32_t next_row = 0;  // the first row not yet listed
    for (std::size_t i = 0; i < cells.size();) {
        const std::uint32_t row = cells[i].row;
        // Rows without any cell all give the empty name with the empty value; listing the
        // lowest of them alone leaves the same map.
        if (row > next_row) rows.push_back({kNone, kNone, row - 1});

        CardMap::Stored stored{kNone, kNone, row};
        for (; i < cells.size() && cells[i].row == row; ++i) {
            const Cell& cell = cells[i];
            if (cell.col == 0) {
                stored.name = static_cast<std::uint32_t>(i);
            } else if (cell.kind != CellKind::Text) {
                if (!first_not_text || before_by_column(cell, *first_not_text))
                    first_not_text = &cell;
            } else if (cell.col == value_col) {
                stored.value_text = cell.text;
            }
        }
        rows.push_back(stored);
        next_row = row + 1;
    }
    if (next_row < sheet.row_count) rows.push_back({kNone, kNone, sheet.row_count - 1});

    if (first_not_text) {
        throw CardError(Fault::cell_not_text,
                        "cell " + cell_reference(first_not_text->row, first_not_text->col) +
                            " holds " + std::string(cell_kind_phrase(first_not_text->kind)) +
                            ", not text: every cell from column B on must be text or empty",
                        about_cell_not_text(*first_not_text));
    }
    CardMapBuilder builder(sheet, rows.size());
    builder.store_all(rows);
    return std::move(builder).take();
}

}  // namespace velquor::cards
