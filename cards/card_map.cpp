#include "cards/card_map.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <functional>

#include "cards/position_table.h"

namespace velquor::cards {
namespace {

std::uint64_t hash_name(const NameView& name) {
    if (const auto* text = std::get_if<std::string_view>(&name))
        return mix_hash(std::hash<std::string_view>{}(*text));
    double number = std::get<double>(name);
    if (number == 0) number = 0;  // -0.0 and 0.0 are one name
    return mix_hash(std::bit_cast<std::uint64_t>(number) ^ 0x9e3779b97f4a7c15ULL);
}

const char* kind_text(CellKind kind) {
    switch (kind) {
        case CellKind::Text:
            return "text";
        case CellKind::Number:
            return "a number";
        case CellKind::Date:
            return "a date";
        case CellKind::Boolean:
            return "a true/false value";
        case CellKind::Error:
            return "an error value";
    }
    return "an unknown value";
}

// Comes first when the columns are read one after the other, each from top to bottom.
bool before_by_column(const Cell& a, const Cell& b) {
    return a.col != b.col ? a.col < b.col : a.row < b.row;
}

class CardMapBuilder {
  public:
    explicit CardMapBuilder(std::size_t expected) : positions_(expected) { map_.reserve(expected); }

    void store(const NameView& name, std::string_view value, std::uint32_t row) {
        const auto position = static_cast<std::uint32_t>(map_.size());
        const auto found = positions_.find_or_add(
            hash_name(name), [&](std::uint32_t at) { return map_[at].name == name; }, position);
        if (found) {
            map_[*found].value = value;
            map_[*found].row = row;
        } else {
            map_.push_back({name, value, row});
        }
    }

    const CardMap& map() const { return map_; }

  private:
    CardMap map_;
    PositionTable positions_;
};

}  // namespace

Name to_name(const NameView& name) {
    if (const auto* text = std::get_if<std::string_view>(&name)) return std::string(*text);
    return std::get<double>(name);
}

std::string describe_name(const NameView& name) {
    if (const auto* text = std::get_if<std::string_view>(&name))
        return "\"" + std::string(*text) + "\"";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(name));
    return std::string(buffer, result.ptr);
}

std::vector<std::string_view> split_pieces(std::string_view value) {
    std::vector<std::string_view> pieces;
    pieces.reserve(static_cast<std::size_t>(std::count(value.begin(), value.end(), ',')) + 1);
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = value.find(',', start);
        if (comma == std::string_view::npos) break;
        pieces.push_back(value.substr(start, comma - start));
        start = comma + 1;
    }
    pieces.push_back(value.substr(start));
    return pieces;
}

std::string cell_reference(std::uint32_t row, std::uint32_t col) {
    std::string letters;
    for (std::uint64_t n = std::uint64_t{col} + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters + std::to_string(std::uint64_t{row} + 1);
}

void read_card_map(const Sheet& sheet, const CardMapHandler& on_map) {
    if (sheet.col_count < 2) return;
    const std::uint32_t value_col = sheet.col_count - 1;
    const std::vector<Cell>& cells = sheet.cells;

    CardMapBuilder builder(std::min<std::size_t>(sheet.row_count, cells.size()) + 1);
    const Cell* first_not_text = nullptr;
    std::uint32_t next_row = 0;  // the first row not yet stored
    for (std::size_t i = 0; i < cells.size();) {
        const std::uint32_t row = cells[i].row;
        // Rows without any cell all give the empty name with the empty value; storing the
        // lowest of them alone leaves the same map.
        if (row > next_row) builder.store(std::string_view{}, {}, row - 1);

        NameView name = std::string_view{};
        std::string_view value;
        for (; i < cells.size() && cells[i].row == row; ++i) {
            const Cell& cell = cells[i];
            if (cell.col == 0) {
                name = cell.kind == CellKind::Text ? NameView{sheet.text_of(cell)}
                                                   : NameView{cell.number};
            } else if (cell.kind != CellKind::Text) {
                if (!first_not_text || before_by_column(cell, *first_not_text))
                    first_not_text = &cell;
            } else if (cell.col == value_col) {
                value = sheet.text_of(cell);
            }
        }
        builder.store(name, value, row);
        next_row = row + 1;
    }
    if (next_row < sheet.row_count) builder.store(std::string_view{}, {}, sheet.row_count - 1);

    if (first_not_text) {
        throw CardError("cell " + cell_reference(first_not_text->row, first_not_text->col) +
                        " holds " + kind_text(first_not_text->kind) +
                        ", not text: every cell from column B on must be text or empty");
    }
    on_map(builder.map());
}

}  // namespace velquor::cards
