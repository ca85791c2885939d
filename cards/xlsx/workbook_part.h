// The workbook part: which sheet comes first in tab order, and the date system.
#pragma once

#include <optional>
#include <string>

#include "cards/xml/part_reading.h"

namespace velquor::cards::xlsx {

struct WorkbookInfo {
    bool date1904 = false;                      // dates count from 1904-01-01
    std::optional<std::string> first_sheet_id;  // relationship id of the first <sheet>
};

// Throws CardError when the part is not a SpreadsheetML workbook (a Word or PowerPoint main
// part, say) or is malformed.
WorkbookInfo read_workbook_part(const xml::PartReading& part);

}  // namespace velquor::cards::xlsx
