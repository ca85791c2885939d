// The shared-string table: every distinct text of the workbook, stored once.
#pragma once

#include "cards/sheet/sheet_builder.h"
#include "cards/xml/part_reading.h"

namespace velquor::cards::xlsx {

// Adds each <si> of the part to `sheet` as a shared string, its text read as RichText says.
// Throws CardError.
void read_shared_strings(const xml::PartReading& part, SheetBuilder& sheet);

}  // namespace velquor::cards::xlsx
