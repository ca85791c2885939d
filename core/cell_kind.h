// What a cell of a sheet holds. The readers store it with each cell, and a fault about a cell of
// the wrong kind carries it to the message.
#pragma once

#include <cstdint>

namespace velquor {

// 32-bit so that the kind packs with a cell's column under every compiler's bit-field layout.
enum class CellKind : std::uint32_t { Text, Number, Date, Boolean, Error };

}  // namespace velquor
