// The cells of a worksheet part (any sheet part: a chart sheet simply has none).
#pragma once

#include <cstddef>

#include "cards/kept_budget.h"
#include "cards/sheet.h"
#include "cards/xlsx/part_reading.h"

namespace velquor::cards::xlsx {

struct WorksheetContext {
    std::size_t shared_string_count = 0;  // sheet.texts[0, count) is the shared-string table
    bool date1904 = false;
};

// Appends each cell that holds a value to sheet.cells; inline and formula texts are appended
// to sheet.texts, shared strings referred to by index; each counted in `budget`. Throws
// CardError.
void read_worksheet(const PartReading& part, const WorksheetContext& context, Sheet& sheet,
                    KeptBudget& budget);

}  // namespace velquor::cards::xlsx
