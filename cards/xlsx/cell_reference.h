// A1-style cell references ("C7", "xfd1048576") as cells name their position.
#pragma once

#include <cstdint>
#include <string_view>

namespace velquor::cards::xlsx {

inline constexpr std::uint32_t kMaxRows = 1048576;   // rows 1..1048576
inline constexpr std::uint32_t kMaxColumns = 16384;  // columns A..XFD

struct CellPosition {
    std::uint32_t row = 0;  // 0-based
    std::uint32_t col = 0;  // 0-based
};

// Letters in either case, then the row number; false for anything else or a position beyond
// the sheet's limits. Every cell of a sheet has one: in the header, to be inlined where cells
// are read.
inline bool parse_cell_reference(std::string_view reference, CellPosition& position) {
    const char* p = reference.data();
    const char* const end = p + reference.size();
    // No column has more than three letters; a fourth makes the column too large below.
    const char* const letters_end = p + (reference.size() < 4 ? reference.size() : 4);
    std::uint32_t col = 0;
    for (; p < letters_end; ++p) {
        // Either case: setting 0x20 turns A-Z into a-z and no other byte into one.
        const std::uint32_t letter = (static_cast<unsigned char>(*p) | 0x20u) - 'a';
        if (letter >= 26) break;
        col = col * 26 + letter + 1;
    }
    if (p == reference.data() || col > kMaxColumns) return false;

    // Leading zeros aside, a row within the sheet has at most seven digits, which cannot
    // overflow while they are read.
    const char* const digits = p;
    while (p < end && *p == '0') ++p;
    if (end - p > 7) return false;
    std::uint32_t row = 0;
    for (; p < end; ++p) {
        const std::uint32_t digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
        if (digit > 9) return false;
        row = row * 10 + digit;
    }
    if (p == digits || row == 0 || row > kMaxRows) return false;
    position = {row - 1, col - 1};
    return true;
}

}  // namespace velquor::cards::xlsx
