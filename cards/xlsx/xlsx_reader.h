// The .xlsx reader's entry: the first sheet of an Office Open XML workbook, read from its zip
// package (package relationships, workbook part, shared strings, the sheet's part).
#pragma once

#include <span>

#include "cards/sheet/sheet.h"

namespace velquor::cards {

struct XlsxOptions {
    // The quick scanner for the cell parts where it can, expat for the rest. Off: expat alone,
    // the reference that the scanner is compared with. The sheet and the errors are the same.
    bool quick_scan = true;
};

// The first sheet of an .xlsx (Office Open XML) package held in memory. Throws CardError;
// NotThisFormat for a zip package that names no main document (an OpenDocument file, say).
Sheet read_xlsx(std::span<const unsigned char> bytes, const XlsxOptions& options = {});

}  // namespace velquor::cards
