// The .xls reader's entry: the first sheet of an Excel 97-2003 (BIFF8) or Excel 5/95 (BIFF5)
// workbook, read from the Workbook stream of its compound file.
#pragma once

#include <span>

#include "cards/sheet/sheet.h"

namespace velquor::cards {

// The first sheet of an .xls (BIFF8 or BIFF5 in a compound file) held in memory. Throws
// CardError.
Sheet read_xls(std::span<const unsigned char> bytes);

}  // namespace velquor::cards
