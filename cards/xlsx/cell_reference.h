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
// the sheet's limits.
bool parse_cell_reference(std::string_view reference, CellPosition& position);

}  // namespace velquor::cards::xlsx
