// The shared-string table: every distinct text of the workbook, stored once.
#pragma once

#include <string>
#include <vector>

#include "cards/xlsx/part_reading.h"

namespace velquor::cards::xlsx {

// Appends each <si> of the part to `texts`: its plain text, or its rich-text runs joined,
// phonetic runs (<rPh>) left out, _xHHHH_ escapes decoded. Throws CardError.
void read_shared_strings(const PartReading& part, std::vector<std::string>& texts);

}  // namespace velquor::cards::xlsx
