// Loading a colour card: workbook -> card map -> name/triple map -> colour index.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cards/card_map.h"
#include "cards/position_table.h"
#include "cards/sheet.h"
#include "match/colour.h"

namespace velquor::cards {

// Reads the sheet at `sheetnum` of the workbook at `dir_case` into the card map and hands it to
// `on_map` (see read_card_map: once, complete; nothing with fewer than two columns). Only the
// first sheet, 0, can be read; any other index throws Error.
void get_excel_data(const std::string& dir_case, int sheetnum, const CardMapHandler& on_map);

// One name's value converted to integers, piece by piece. Throws Error naming the name, its row
// and the piece when a piece is not an integer or lies beyond the 64-bit range.
ColourValue convert_value(const CardMapEntry& entry);

struct OutputEntry {
    Name name;
    ColourValue rgb;
};

// `output_dict`: every name of the card map with its converted value, in the map's order.
std::vector<OutputEntry> output_dict(const CardMap& colors_dict);

// Builds the colour index `colors` one name at a time: each distinct value keeps the place of
// its first occurrence and takes the last name that carries it.
class ColourIndexBuilder {
  public:
    explicit ColourIndexBuilder(std::size_t expected = 0);

    void add(Name name, ColourValue rgb) {
        const std::uint64_t hash = hash_of(rgb);
        add(std::move(name), std::move(rgb), hash);
    }
    // The same with the value's hash_of() computed beforehand (and perhaps prefetched in
    // positions()).
    static std::uint64_t hash_of(const ColourValue& rgb);
    void add(Name name, ColourValue rgb, std::uint64_t hash);
    const PositionTable& positions() const { return positions_; }
    ColourIndex take() && { return std::move(colors_); }

  private:
    ColourIndex colors_;
    PositionTable positions_;
};

ColourIndex colour_index(const std::vector<OutputEntry>& output);

// The colour index of a card map: output_dict and colors in one pass, so that no name's
// converted value is held twice.
ColourIndex colour_index(const CardMap& colors_dict);

// The whole load from a sheet already read: card map, conversion, colour index. Throws Error
// "the card has fewer than two columns" when the reader hands no map over.
ColourIndex load_card(const Sheet& sheet);

// Reads the card at `dir_case` afresh and builds its colour index. No value means that no card
// has been chosen yet. Throws Error (CardError for the workbook itself) with a clear message
// when the card cannot be read or breaks the card format.
ColourIndex load_card(const std::optional<std::string>& dir_case);

}  // namespace velquor::cards
