// The card map `colors_dict`: each name of the card with the text of its value, in the order in
// which the names first occur, read from the first sheet's cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cards/sheet/sheet.h"
#include "match/colour.h"

namespace velquor::cards {

// Texts at least this long are looked up by text where many rows may share one (a shared string
// on many rows): a long name is hashed once, a long value converted once.
inline constexpr std::size_t kLongText = 256;

// One name of the card map with its value, as handed out by CardMap.
struct CardMapEntry {
    // A text, or the number of a name cell of another kind. Number names and text names never
    // compare equal (1.0 and "1" are two).
    NameView name;
    std::string_view value;  // the whole value text; its pieces are cut at every ","
    std::uint32_t row = 0;   // 0-based row that the value comes from: the lowest carrying the name
    std::uint32_t column = 0;  // 0-based value column, the sheet's last
};

// Insertion order; storing under a name already present replaces its value in place. The map
// keeps the sheet's texts, where its names and values stand, and nothing of its cells; entries
// are kept small (a million-colour card makes a million of them).
class CardMap {
  public:
    // Refers to a name as the colour index does: an index into the map's texts, or kNumberName
    // with an index into the numbers of the names that are not text.
    using NameRef = ColourIndex::NameRef;
    static constexpr NameRef kNumberName = ColourIndex::kNumberName;
    // The value text of a row without a value cell: the empty value.
    static constexpr std::uint32_t kNoText = UINT32_MAX;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    CardMapEntry operator[](std::size_t i) const {
        return {name(i), value(i), entries_[i].row, value_column_};
    }
    NameView name(std::size_t i) const;
    NameRef name_ref(std::size_t i) const { return entries_[i].name; }
    std::string_view value(std::size_t i) const;
    // Where the value's text is kept (kNoText for none): entries with one value text have one
    // value.
    std::uint32_t value_text(std::size_t i) const { return entries_[i].value_text; }

    // The texts of the names and values, handed on to whatever the map becomes.
    TextStore take_texts() && { return std::move(texts_); }
    // What the reader counted of the sheet the map was read from.
    const KeptBudget& budget() const { return budget_; }

  private:
    friend class CardMapBuilder;

    struct Entry {
        NameRef name = 0;
        std::uint32_t value_text = kNoText;
        std::uint32_t row = 0;
    };

    TextStore texts_;
    std::vector<double> numbers_;  // the names of name cells that are not text
    std::vector<Entry> entries_;
    std::uint32_t value_column_ = 0;
    KeptBudget budget_;
};

// Reads the card map from a sheet. Every column from B to the last of the extent is read and
// each of its cells must be text or empty; the last column is the value column. Every row of
// the extent counts, a row without a name cell giving the empty name and one without a value
// cell the empty value; a name on several rows keeps the place of its first row and takes the
// value of its lowest. The map is derived from the cells that exist, never by walking the
// extent, so a stray cell far away costs no more than any other. Throws CardError for an
// extent of fewer than two columns, and naming the first cell (column by column) that is not
// text. The map takes over the sheet's texts; its cells are dropped.
CardMap read_card_map(Sheet&& sheet);

}  // namespace velquor::cards
