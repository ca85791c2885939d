// "转换为色卡…": a workbook of another common layout (names with three columns of numbers, or
// with a column of "#RRGGBB" texts) as a card in the program's layout, its names made distinct.
#pragma once

#include <string>
#include <vector>

#include "record/xlsx/xlsx_card_writer.h"

namespace velquor::record {

// The colours of the workbook at `path` (UTF-8, opened read-only) in the card layout. Throws
// CardError where the workbook cannot be read, Error where it holds neither layout.
std::vector<CardColour> converted_card(const std::string& path);

}  // namespace velquor::record
