// A card written as an .xlsx workbook in the program's card layout: names in column A, "R,G,B"
// as text in column B, no header row, so that it opens again in the program as a card and in
// any spreadsheet program. Written by libxlsxwriter.
#pragma once

#include <string>
#include <vector>

#include "core/colour8.h"

namespace velquor::record {

struct CardColour {
    std::string name;  // UTF-8
    Colour8 colour;
};

// Writes `colours` in their order to a new workbook at `path` (UTF-8), replacing a file there;
// every cell is text, a name that looks like a number too. The names should be distinct (see
// distinct_names): a card keeps one colour a name. Throws Error (Fault::file_not_written).
void write_card_xlsx(const std::string& path, const std::vector<CardColour>& colours);

}  // namespace velquor::record
