// Opening a workbook: the first sheet of a file in one of the card formats, the format told by
// its content, from the table of formats.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cards/sheet/sheet.h"

namespace velquor::cards {

// A format a card may be written in.
struct WorkbookFormat {
    // Without its dot, in the letter case file names carry it: "xlsx". Messages name the
    // format by it with its dot.
    std::string_view extension;
    // What the file dialog calls its files.
    std::string_view dialog_label;
    // A first look at the content: whether the bytes begin as this format's files do. Every
    // zip begins alike, so the reader may still find the bytes are another format's
    // (NotThisFormat).
    bool (*sniff)(std::span<const unsigned char> bytes);
    // The first sheet. Throws CardError.
    Sheet (*read)(std::span<const unsigned char> bytes);
};

// The card formats, in the order the selector lists their cards and the file dialog offers
// them.
std::span<const WorkbookFormat> workbook_formats();

// The formats as a message names them: ".xlsx or .xls" for `conjunction` " or ".
std::string format_names(std::string_view conjunction);

// The file dialog's filters, one a format: "Excel 工作簿 (*.xlsx);;Excel 97-2003工作簿 (*.xls)".
std::string file_dialog_filters();

// The first sheet of the workbook at `path`, the format chosen by the file's content (the first
// of workbook_formats() whose sniff takes it), never by its extension. The file is opened
// read-only. Throws CardError with a clear message for anything it cannot read.
Sheet read_workbook(const std::string& path);

// The same from a card file already opened. A file that another program changed while it was
// read (saved over it) is refused, whatever the reader made of it.
class CardFile;
Sheet read_workbook(const CardFile& file);

// The same from bytes already in memory (fuzzing, tests).
Sheet read_workbook(std::span<const unsigned char> bytes);

}  // namespace velquor::cards
