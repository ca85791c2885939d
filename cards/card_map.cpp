#include "cards/card_map.h"

#include "core/large_pages.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>

#include "cards/position_table.h"
#include "core/text/number_text.h"

namespace velquor::cards {
namespace {

std::uint64_t hash_text(std::string_view text) {
    return mix_hash(std::hash<std::string_view>{}(text));
}

// `number_at` tells apart NaN names, which equal no name, not even another NaN: hashed alike,
// a card of them would probe one ever longer chain.
std::uint64_t hash_number(double number, std::uint32_t number_at) {
    if (std::isnan(number)) return mix_hash(number_at ^ 0x7ff8f00dbadc0ffeULL);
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

[[noreturn]] void throw_not_text(const Cell& cell) {
    throw CardError(Fault::cell_not_text,
                    "cell " + cell_reference(cell.row, cell.col) + " holds " +
                        std::string(cell_kind_phrase(cell.kind)) +
                        ", not text: every cell from column B on must be text or empty",
                    about_cell_not_text(cell));
}

// Comes first when the columns are read one after the other, each from top to bottom.
bool before_by_column(const Cell& a, const Cell& b) {
    return a.col != b.col ? a.col < b.col : a.row < b.row;
}

}  // namespace

// Fills a CardMap: first the sheet's rows, each with its name and value text, then the map from
// them. Names are found again through a hash table of positions, so that each row costs one
// probe whatever the card's size.
class CardMapBuilder {
  public:
    using Row = CardMap::Entry;
    using NameRef = CardMap::NameRef;

    CardMapBuilder(Sheet& sheet, std::uint32_t value_col) {
        map_.texts_ = std::move(sheet.texts);
        map_.budget_ = sheet.budget;
        map_.value_column_ = value_col;
    }

    // The rows of the extent in order. Throws CardError for the first cell from column B on, by
    // column, that is not text.
    std::vector<Row> list_rows(const std::vector<Cell>& cells, std::uint32_t row_count) {
        std::vector<Row> rows;
        reserve_in_large_pages(rows, std::min<std::size_t>(row_count, cells.size()) + 1);
        const Cell* first_not_text = nullptr;
        std::uint32_t next_row = 0;  // the first row not yet listed
        for (std::size_t i = 0; i < cells.size();) {
            const std::uint32_t row = cells[i].row;
            // Rows without any cell all give the empty name with the empty value; listing the
            // lowest of them alone leaves the same map.
            if (row > next_row) rows.push_back({empty_name(), CardMap::kNoText, row - 1});

            std::optional<NameRef> name;
            std::uint32_t value_text = CardMap::kNoText;
            for (; i < cells.size() && cells[i].row == row; ++i) {
                const Cell& cell = cells[i];
                if (cell.col == 0) {
                    name = name_of(cell);
                } else if (cell.kind != CellKind::Text) {
                    if (!first_not_text || before_by_column(cell, *first_not_text))
                        first_not_text = &cell;
                } else if (cell.col == map_.value_column_) {
                    value_text = cell.text;
                }
            }
            rows.push_back({name ? *name : empty_name(), value_text, row});
            next_row = row + 1;
        }
        if (next_row < row_count) rows.push_back({empty_name(), CardMap::kNoText, row_count - 1});
        if (first_not_text) throw_not_text(*first_not_text);
        return rows;
    }

    // Stores the rows in order; on a large card the name lookups overlap their cache misses.
    void store_all(const std::vector<Row>& rows) {
        positions_ = PositionTable(rows.size());
        reserve_in_large_pages(map_.entries_, rows.size());
        for_each_prefetched(
            positions_, rows.size(), [&](std::size_t i) { return hash_of(rows[i].name); },
            [&](std::size_t i, std::uint64_t hash) { store(rows[i], hash); });
    }

    CardMap take() && { return std::move(map_); }

  private:
    NameRef name_of(const Cell& cell) {
        if (cell.kind == CellKind::Text) return cell.text;
        map_.numbers_.push_back(cell.number);
        return static_cast<NameRef>(map_.numbers_.size() - 1) | CardMap::kNumberName;
    }

    // Rows without a name cell carry the empty name, which the sheet may not hold.
    NameRef empty_name() {
        if (!empty_name_) {
            empty_name_ = static_cast<NameRef>(map_.texts_.size());
            map_.texts_.push_back({});
        }
        return *empty_name_;
    }

    NameView name(NameRef ref) const {
        if (ref & CardMap::kNumberName) return map_.numbers_[ref & ~CardMap::kNumberName];
        return map_.texts_[ref];
    }

    std::uint64_t hash_of(NameRef ref) {
        if (ref & CardMap::kNumberName)
            return hash_number(map_.numbers_[ref & ~CardMap::kNumberName], ref);
        const std::string_view text = map_.texts_[ref];
        if (text.size() < kLongText) return hash_text(text);
        const auto [kept, added] = long_text_hashes_.try_emplace(ref, 0);
        if (added) kept->second = hash_text(text);
        return kept->second;
    }

    void store(const Row& row, std::uint64_t hash) {
        const auto position = static_cast<std::uint32_t>(map_.entries_.size());
        const NameView row_name = name(row.name);
        const auto found = positions_.find_or_add(
            hash,
            [&](std::uint32_t at) {
                // Two rows that refer to one text (a shared string on many rows) hold one name,
                // found without comparing the text itself.
                const NameRef stored = map_.entries_[at].name;
                const bool both_text = !((stored | row.name) & CardMap::kNumberName);
                return (both_text && stored == row.name) || name(stored) == row_name;
            },
            position);
        if (found) {
            map_.entries_[*found].value_text = row.value_text;
            map_.entries_[*found].row = row.row;
        } else {
            map_.entries_.push_back(row);
        }
    }

    CardMap map_;
    std::optional<NameRef> empty_name_;
    PositionTable positions_;
    std::unordered_map<std::uint32_t, std::uint64_t> long_text_hashes_;  // text -> hash
};

NameView CardMap::name(std::size_t i) const {
    const NameRef name = entries_[i].name;
    if (name & kNumberName) return numbers_[name & ~kNumberName];
    return texts_[name];
}

std::string_view CardMap::value(std::size_t i) const {
    const std::uint32_t text = entries_[i].value_text;
    return text == kNoText ? std::string_view{} : texts_[text];
}

CardMap read_card_map(Sheet&& sheet) {
    if (sheet.col_count < 2) {
        throw CardError(
            Fault::card_too_few_columns,
            "the card has fewer than two columns (names in column A, values in the last column)");
    }
    // The cells go once the rows are listed: the map needs only the texts.
    std::vector<Cell> cells = std::move(sheet.cells);
    if (cells.size() >= CardMap::kNumberName || sheet.texts.size() >= CardMap::kNumberName)
        throw CardError(Fault::card_file_too_large,
                        "the sheet holds too many cells for a colour card");

    CardMapBuilder builder(sheet, sheet.col_count - 1);
    const std::vector<CardMapBuilder::Row> rows = builder.list_rows(cells, sheet.row_count);
    std::vector<Cell>().swap(cells);
    builder.store_all(rows);
    return std::move(builder).take();
}

}  // namespace velquor::cards
