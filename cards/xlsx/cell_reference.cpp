/*
 * Turns an A1-style reference into a zero-based position in one pass, letters first and then
 * digits, and leaves `position` untouched on failure.
 */
#include "cards/xlsx/cell_reference.h"

namespace velquor::cards::xlsx {

bool parse_cell_reference(std::string_view reference, CellPosition& position) {
    std::size_t i = 0;
    std::uint32_t col = 0;
    // Stopping at four letters keeps `col` small ("ZZZZ" is 475254); a fifth letter fails in the
    // digit loop.
    for (; i < reference.size() && i < 4; ++i) {
        const char c = reference[i];
        std::uint32_t letter = 0;
        if (c >= 'A' && c <= 'Z') {
            letter = static_cast<std::uint32_t>(c - 'A') + 1;
        } else if (c >= 'a' && c <= 'z') {
            letter = static_cast<std::uint32_t>(c - 'a') + 1;
        } else {
            break;
        }
        // A counts as 1, not 0: "XFD" is (24 * 26 + 6) * 26 + 4 = 16384.
        col = col * 26 + letter;
    }
    if (i == 0 || col > kMaxColumns) return false;

    const std::size_t digits_start = i;
    std::uint32_t row = 0;
    for (; i < reference.size(); ++i) {
        const char c = reference[i];
        if (c < '0' || c > '9') return false;
        row = row * 10 + static_cast<std::uint32_t>(c - '0');
        // Checked after each digit, so a long number is refused before `row` can overflow.
        if (row > kMaxRows) return false;
    }
    if (i == digits_start || row == 0) return false;
    position = {row - 1, col - 1};
    return true;
}

}  // namespace velquor::cards::xlsx
