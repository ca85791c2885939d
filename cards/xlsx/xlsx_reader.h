#pragma once

#include <span>

#include "cards/sheet.h"

namespace velquor::cards {

// The first sheet of an .xlsx (Office Open XML) package held in memory. Throws CardError.
Sheet read_xlsx(std::span<const unsigned char> bytes);

}  // namespace velquor::cards
