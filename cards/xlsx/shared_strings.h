// The shared-string table: every distinct text of the workbook, stored once.
#pragma once

#include <string>
#include <vector>

#include "cards/kept_budget.h"
#include "cards/xlsx/part_reading.h"

namespace velquor::cards::xlsx {

// Appends each <si> of the part to `texts`: its plain text, or its rich-text runs joined,
// phonetic runs (<rPh>) left out, _xHHHH_ escapes decoded; each counted in `budget`. Throws
// CardError.
void read_shared_strings(const PartReading& part, TextStore& texts, KeptBudget& budget);

}  // namespace velquor::cards::xlsx
