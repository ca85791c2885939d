// The whole card load from bytes: workbook reader, card map, conversion, colour index.
//
// Inputs that begin with "SHEET" are not workbooks: the rest of the bytes describe a sheet's
// cells directly, and the load from that sheet is checked against a plain reading of the sheet
// column by column, row by row, over its whole extent (kept small here). That checks the loader's
// derivation of the map from the cells that exist, which real workbooks reach only slowly.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "cards/card_loader.h"
#include "core/text/number_parsing.h"

namespace {

using namespace velquor;
using namespace velquor::cards;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_load: %s\n", what);
    std::abort();
}

// ---- sheets from bytes -----------------------------------------------------------------------

class Bytes {
  public:
    explicit Bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool empty() const { return at_ >= bytes_.size(); }
    std::uint8_t next() { return empty() ? 0 : bytes_[at_++]; }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// Text pieces that matter to the card format.
const char* const kTextPieces[] = {"1,2,3",  "0, 0, 0", "255,0,0", "0", "1", "7",
                                   "255",    ",",       " ",       "-", "+", "\u2212",
                                   "\uff15", "\uff0c",  "\u3000",  "a", "",  "9999999999999999999",
                                   ".5",     "Red",     "\t"};

Sheet sheet_from(Bytes in) {
    Sheet sheet;
    const unsigned cell_count = in.next() % 48;
    for (unsigned n = 0; n < cell_count && !in.empty(); ++n) {
        Cell cell;
        cell.row = in.next() % 24;
        cell.col = in.next() % 6;
        const std::uint8_t kind = in.next();
        if (kind % 8 < 5) {
            cell.kind = CellKind::Text;
            std::string text;
            for (unsigned parts = in.next() % 6; parts > 0; --parts)
                text += kTextPieces[in.next() % std::size(kTextPieces)];
            sheet.texts.push_back(std::move(text));
            cell.text = static_cast<std::uint32_t>(sheet.texts.size() - 1);
        } else {
            cell.kind = static_cast<CellKind>(1 + kind % 4);
            cell.number = static_cast<double>(static_cast<int>(in.next() % 5) - 2);
        }
        sheet.cells.push_back(cell);
    }
    finish_sheet(sheet);
    return sheet;
}

// ---- the plain reading -----------------------------------------------------------------------

struct PlainEntry {
    Name name;
    std::vector<std::string> pieces;
};

const Cell* cell_at(const Sheet& sheet, std::uint32_t row, std::uint32_t col) {
    for (const Cell& cell : sheet.cells)
        if (cell.row == row && cell.col == col) return &cell;
    return nullptr;
}

// The colour index, or nothing when the load stops.
std::optional<std::vector<std::pair<ColourValue, Name>>> plain_load(const Sheet& sheet) {
    if (sheet.col_count < 2) return std::nullopt;
    std::vector<PlainEntry> map;
    for (std::uint32_t c = 1; c < sheet.col_count; ++c) {
        for (std::uint32_t r = 0; r < sheet.row_count; ++r) {
            const Cell* name_cell = cell_at(sheet, r, 0);
            Name name = std::string();
            if (name_cell)
                name = name_cell->kind == CellKind::Text
                           ? Name(std::string(sheet.text_of(*name_cell)))
                           : Name(name_cell->number);
            const Cell* value_cell = cell_at(sheet, r, c);
            if (value_cell && value_cell->kind != CellKind::Text) return std::nullopt;
            std::string value = value_cell ? std::string(sheet.text_of(*value_cell)) : "";
            std::vector<std::string> pieces;
            for (std::size_t start = 0;;) {
                const std::size_t comma = value.find(',', start);
                pieces.push_back(value.substr(start, comma - start));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
            bool stored = false;
            for (PlainEntry& entry : map) {
                if (entry.name == name) {
                    entry.pieces = pieces;
                    stored = true;
                }
            }
            if (!stored) map.push_back({std::move(name), std::move(pieces)});
        }
    }
    std::vector<std::pair<ColourValue, Name>> colors;
    for (const PlainEntry& entry : map) {
        ColourValue rgb;
        for (const std::string& piece : entry.pieces) {
            std::optional<std::int64_t> component;
            try {
                component = parse_component(piece);
            } catch (const Error&) {
                return std::nullopt;
            }
            if (!component) return std::nullopt;
            rgb.push_back(*component);
        }
        bool stored = false;
        for (auto& [value, name] : colors) {
            if (value == rgb) {
                name = entry.name;
                stored = true;
            }
        }
        if (!stored) colors.emplace_back(std::move(rgb), entry.name);
    }
    return colors;
}

// The index, or nothing when the load stops.
std::optional<ColourIndex> try_index(const Sheet& sheet) {
    try {
        return index_card(read_card_map(Sheet(sheet)));
    } catch (const Error&) {
        return std::nullopt;
    }
}

void check_sheet(const Sheet& sheet) {
    const auto expected = plain_load(sheet);
    const std::optional<ColourIndex> got = try_index(sheet);
    if (expected.has_value() != got.has_value()) fail("load and plain reading disagree on failure");
    if (!got) return;
    if (got->size() != expected->size()) fail("colour index sizes differ");
    for (std::size_t i = 0; i < got->size(); ++i) {
        if (!((*got)[i].rgb == (*expected)[i].first)) fail("colour index values differ");
        if (to_name((*got)[i].name) != (*expected)[i].second) fail("colour index names differ");
    }
}

// A loaded index holds at least one colour, each value once.
void check_index(const ColourIndex& index) {
    if (index.empty()) fail("a card loaded with no colour");
    const std::size_t checked = std::min<std::size_t>(index.size(), 256);
    for (std::size_t i = 0; i < checked; ++i)
        for (std::size_t j = i + 1; j < checked; ++j)
            if (index[i].rgb == index[j].rgb) fail("a value stands twice in the colour index");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    constexpr std::size_t kMarker = 5;
    if (size >= kMarker && std::memcmp(data, "SHEET", kMarker) == 0) {
        check_sheet(sheet_from(Bytes(bytes.subspan(kMarker))));
        return 0;
    }
    try {
        check_index(index_card(read_card_map(read_workbook(bytes))));
    } catch (const Error&) {
        // A clear failure is a correct outcome for bad input.
    }
    return 0;
}
