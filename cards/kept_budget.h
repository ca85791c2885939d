// What a reader keeps of one workbook, counted in the bytes it takes in memory as it is kept.
// A few kilobytes of compressed XML, or a forged count in a binary record, can describe hundreds
// of millions of empty cells or strings: limits on the bytes read alone let those cost
// gigabytes, while the cells and texts that are kept give the true cost.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "cards/sheet.h"

namespace velquor::cards {

class KeptBudget {
  public:
    // A million-colour card with 60-character Chinese names keeps about 310 MiB; the colour
    // index then built from it needs its own share of the 512 MiB that a load may take.
    static constexpr std::uint64_t kMaxBytes = std::uint64_t{352} << 20;
    // A million colours in four columns, each cell a text of its own. Counting them apart keeps
    // the cell and text lists, which double as they grow, from overshooting the budget.
    static constexpr std::size_t kMaxCells = std::size_t{4} << 20;
    static constexpr std::size_t kMaxTexts = std::size_t{4} << 20;

    void add_cell() {
        if (++cells_ > kMaxCells) too_many("cells", kMaxCells);
        add(sizeof(Cell));
    }
    // A text of `length` bytes, counted as a std::string with its heap block beyond the inline
    // buffer would take. The sheet's text store needs less (the text and a 4-byte end), but the
    // count keeps the limits that decide which workbooks are refused where they were.
    void add_text(std::size_t length) {
        if (++texts_ > kMaxTexts) too_many("texts", kMaxTexts);
        add(sizeof(std::string) + (length >= kInlineText ? length + 1 : 0));
    }

  private:
    void add(std::uint64_t bytes) {
        used_ += bytes;
        if (used_ > kMaxBytes) too_much();
    }

    static constexpr std::size_t kInlineText = 16;  // texts shorter than this need no heap

    [[noreturn]] static void too_much() {
        throw CardError("the workbook holds more cells and texts than a colour card can (over " +
                        std::to_string(kMaxBytes >> 20) + " MiB in memory); not a colour card");
    }
    [[noreturn]] static void too_many(const char* what, std::size_t limit) {
        throw CardError("the workbook holds more than " + std::to_string(limit) + " " + what +
                        "; not a colour card");
    }

    std::uint64_t used_ = 0;
    std::size_t cells_ = 0;
    std::size_t texts_ = 0;
};

// Room for one more item in `items`, growing geometrically but never beyond `max_items`: a
// list at its limit is not left with twice the room it can use.
template <class List>
void make_room_for_one(List& items, std::size_t max_items) {
    if (items.size() < items.capacity()) return;
    const std::size_t doubled = items.capacity() < 8 ? 16 : 2 * items.capacity();
    items.reserve(std::max(items.size() + 1, std::min(doubled, max_items)));
}

}  // namespace velquor::cards
