// The workbook globals substream: what the first sheet's cells need from it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cards/sheet/sheet_builder.h"
#include "cards/xls/biff_records.h"

namespace velquor::cards::xls {

struct SheetEntry {
    std::uint32_t offset = 0;  // of the sheet's BOF record in the workbook stream
    std::uint8_t type = 0;     // 0 worksheet, 1 macro sheet, 2 chart, 6 VB module
};

struct WorkbookGlobals {
    BiffVersion version = BiffVersion::Biff8;
    std::uint16_t code_page = 1252;         // BIFF5 text; BIFF8 strings carry their own encoding
    std::optional<SheetEntry> first_sheet;  // first in tab order
};

// Reads the globals at the start of a workbook stream. Throws CardError for a stream that is not
// BIFF5 or BIFF8 (Excel 2 to 4 included), an encrypted workbook, or corrupt records. The shared
// strings are added to `sheet`, as its first texts.
WorkbookGlobals read_workbook_globals(std::span<const unsigned char> stream, SheetBuilder& sheet);

}  // namespace velquor::cards::xls
