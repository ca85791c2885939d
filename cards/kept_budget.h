// The limit on what a reader keeps of one workbook. A few kilobytes of compressed XML, or a
// forged count in a binary record, can describe hundreds of millions of empty cells or strings:
// limits on the bytes read alone let those cost gigabytes, while the cells and texts that are
// kept give the true cost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "cards/card_error.h"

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

    void add_cell() {
        if (++cells_ > kMaxCells) too_many("cells", kMaxCells);
        add(kCellBytes);
    }
    // A text of `length` bytes.
    void add_text(std::size_t length) {
        if (++texts_ > kMaxTexts) too_many("texts", kMaxTexts);
        add(sizeof(std::string) + (length >= kInlineText ? length + 1 : 0));
    }

  private:
    void add(std::uint64_t bytes) {
        used_ += bytes;
        if (used_ > kMaxBytes) too_much();
    }

    static constexpr std::size_t kInlineText = 16;  // texts shorter than this need no heap block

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

}  // namespace velquor::cards
