// Opening a workbook: the first sheet of an .xlsx or .xls file, the format told by its content.
#pragma once

#include <span>
#include <string>

#include "cards/sheet.h"

namespace velquor::cards {

// The first sheet of the workbook at `path`, the format chosen by the file's content
// ("PK\3\4": .xlsx; the compound-file signature: .xls), never by its extension. The file is
// opened read-only. Throws CardError with a clear message for anything it cannot read.
Sheet read_workbook(const std::string& path);

// The same from a card file already opened. A file that another program changed while it was
// read (saved over it) is refused, whatever the reader made of it.
class CardFile;
Sheet read_workbook(const CardFile& file);

// The same from bytes already in memory (fuzzing, tests).
Sheet read_workbook(std::span<const unsigned char> bytes);

}  // namespace velquor::cards
