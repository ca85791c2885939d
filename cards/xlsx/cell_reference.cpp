#include "cards/xlsx/cell_reference.h"

#include <algorithm>

namespace velquor::cards::xlsx {

bool parse_cell_reference(std::string_view reference, CellPosition& position) {
    const char* p = reference.data();
    const char* const end = p + reference.size();
    // No column has more than three letters; a fourth makes the column too large below.
    const char* const letters_end = p + std::min<std::size_t>(reference.size(), 4);
    std::uint32_t col = 0;
    for (; p < letters_end; ++p) {
        // Either case: setting 0x20 turns A-Z into a-z and no other byte into one.
        const std::uint32_t letter = (static_cast<unsigned char>(*p) | 0x20u) - 'a';
        if (letter >= 26) break;
        col = col * 26 + letter + 1;
    }
    if (p == reference.data() || col > kMaxColumns) return false;

    const char* const digits = p;
    std::uint32_t row = 0;
    for (; p < end; ++p) {
        const std::uint32_t digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
        if (digit > 9) return false;
        row = row * 10 + digit;
        if (row > kMaxRows) return false;
    }
    if (p == digits || row == 0) return false;
    position = {row - 1, col - 1};
    return true;
}

}  // namespace velquor::cards::xlsx
