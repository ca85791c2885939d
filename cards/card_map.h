// The card map `colors_dict`: each name of the card with the text of its value, in the order in
// which the names first occur, read from the first sheet's cells.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cards/sheet.h"
#include "match/colour.h"

namespace velquor::cards {

// One name of the card map with its value, as handed out by CardMap.
struct CardMapEntry {
    // Viewed in the sheet's texts while the card is loaded: a text, or the number of a name cell
    // of another kind. Number names and text names never compare equal (1.0 and "1" are two).
    NameView name;
    std::string_view value;  // the whole value text; its pieces are cut at every ","
    std::uint32_t row = 0;   // 0-based row that the value comes from: the lowest carrying the name
};

// Insertion order; storing under a name already present replaces its value in place. Entries
// refer to the texts of the Sheet that the map was read from, which must outlive it, but not to
// its cells, which may go once the map is read; they are kept small (a million-colour card makes
// a million of them).
class CardMap {
  public:
    explicit CardMap(const Sheet& sheet) : sheet_(&sheet) {}

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    CardMapEntry operator[](std::size_t i) const { return {name(i), value(i), entries_[i].row}; }
    NameView name(std::size_t i) const;
    // Where the name's text is kept in the sheet; kNone for a number name or a row without a
    // name cell.
    std::uint32_t name_text(std::size_t i) const;
    std::string_view value(std::size_t i) const;
    // Where the value's text is kept in the sheet (kNone for the empty value of a row without a
    // value cell): entries with one value text have one value.
    std::uint32_t value_text(std::size_t i) const { return entries_[i].value_text; }

    // An entry as kept: where its name and value stand in the sheet.
    static constexpr std::uint32_t kNone = UINT32_MAX;  // no name cell, or no value cell
    // Marks a name that is a number; cells and texts are fewer than this.
    static constexpr std::uint32_t kNumberName = std::uint32_t{1} << 31;
    struct Stored {
        // While the map is read, the name cell: an index into Sheet::cells. Once it is read, the
        // name: an index into Sheet::texts, or kNumberName with an index into the map's numbers.
        std::uint32_t name = kNone;
        std::uint32_t value_text = kNone;  // index into Sheet::texts
        std::uint32_t row = 0;
    };

  private:
    friend class CardMapBuilder;

    const Sheet* sheet_;
    std::vector<Stored> entries_;
    std::vector<double> numbers_;  // names of name cells that are not text
};

// Reads the card map from a sheet. Every column from B to the last of the extent is read and
// each of its cells must be text or empty; the last column is the value column. Every row of
// the extent counts, a row without a name cell giving the empty name and one without a value
// cell the empty value; a name on several rows keeps the place of its first row and takes the
// value of its lowest. The map is derived from the cells that exist, never by walking the
// extent, so a stray cell far away costs no more than any other. Throws CardError for an
// extent of fewer than two columns, and naming the first cell (column by column) that is not
// text. The map refers to `sheet`, which must outlive it.
CardMap read_card_map(const Sheet& sheet);

}  // namespace velquor::cards
