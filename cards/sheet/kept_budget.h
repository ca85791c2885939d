// The limit on what a reader keeps of one workbook. A few kilobytes of compressed XML, or a
// forged count in a binary record, can describe hundreds of millions of empty cells or strings:
// limits on the bytes read alone let those cost gigabytes, while the cells and texts that are
// kept give the true cost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "cards/sheet/card_error.h"

namespace velquor::cards {

// Counts the cells and texts kept, and a measure of their bytes: each cell at its 16 bytes,
// each text as a std::string holding it would take (the string, and a heap block of the text
// and its terminator once it is too long for the string's own buffer). The sheet's text store
// takes less than that (the text and a 4-byte end), but the measure is the one the limits were
// set in, and it decides which workbooks are refused. Throws CardError past any limit.
class KeptBudget {
  public:
    // A million-colour card with 60-character Chinese names measures about 310 MiB; the colour
    // index then built from it needs its own share of the 512 MiB that a load may take.
    static constexpr std::uint64_t kMaxBytes = std::uint64_t{352} << 20;
    // A million colours in four columns, each cell a text of its own. Counting them apart keeps
    // the cell and text lists, which double as they grow, from overshooting the budget.
    static constexpr std::size_t kMaxCells = std::size_t{4} << 20;
    static constexpr std::size_t kMaxTexts = std::size_t{4} << 20;
    static constexpr std::size_t kCellBytes = 16;  // a sheet's Cell
    // The longest text kept. A spreadsheet cell holds at most 32,767 characters, so no name or
    // value comes near it; a text still being read is held to it as it grows, so that one
    // endless text is refused before it is grown and copied at any size.
    static constexpr std::size_t kMaxTextBytes = std::size_t{1} << 20;

    // A text being read has reached `length` bytes.
    static void check_text_length(std::size_t length) {
        if (length > kMaxTextBytes) text_too_long();
    }

    void add_cell() {
        if (++cells_ > kMaxCells) too_many("cells", kMaxCells);
        add(kCellBytes);
    }
    // A text of `length` bytes.
    void add_text(std::size_t length) {
        check_text_length(length);
        if (++texts_ > kMaxTexts) too_many("texts", kMaxTexts);
        add(sizeof(std::string) + (length >= kInlineText ? length + 1 : 0));
    }

    // A colour value of `count` components, converted from a value text. Up to three are kept
    // inside the value; more take a heap block, which may have room for twice as many.
    void add_components(std::size_t count) {
        if (count > kInlineComponents) add(std::uint64_t{count} * 2 * sizeof(std::int64_t));
    }

  private:
    void add(std::uint64_t bytes) {
        used_ += bytes;
        if (used_ > kMaxBytes) too_much();
    }

    static constexpr std::size_t kInlineText = 16;  // texts shorter than this need no heap block
    static constexpr std::size_t kInlineComponents = 3;

    [[noreturn]] static void too_much() {
        throw CardError("the workbook holds more cells and texts than a colour card can (over " +
                        std::to_string(kMaxBytes >> 20) + " MiB in memory); not a colour card");
    }
    [[noreturn]] static void text_too_long() {
        throw CardError("the workbook holds a text of more than " +
                        std::to_string(kMaxTextBytes >> 20) +
                        " MiB, longer than any cell of a colour card; not a colour card");
    }
    [[noreturn]] static void too_many(const char* what, std::size_t limit) {
        throw CardError("the workbook holds more than " + std::to_string(limit) + " " + what +
                        "; not a colour card");
    }

    std::uint64_t used_ = 0;
    std::size_t cells_ = 0;
    std::size_t texts_ = 0;
};

}  // namespace velquor::cards
