// The cells of a worksheet part (any sheet part: a chart sheet simply has none).
#pragma once

#include <cstddef>

#include "cards/sheet/sheet_builder.h"
#include "cards/xml/part_reading.h"

namespace velquor::cards::xlsx {

struct WorksheetContext {
    std::size_t shared_string_count = 0;  // sheet.texts[0, count) is the shared-string table
    bool date1904 = false;
};

// Adds each cell that holds a value to `sheet`: inline and formula texts as texts of their own,
// shared strings referred to by index. Throws CardError.
void read_worksheet(const xml::PartReading& part, const WorksheetContext& context,
                    SheetBuilder& sheet);

}  // namespace velquor::cards::xlsx
