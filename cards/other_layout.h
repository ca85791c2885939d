// The two commonest ways people keep colour lists that are not the card layout: names with R, G
// and B as whole numbers in three columns of their own, and names with a column of "#RRGGBB"
// texts. A workbook the card format refuses is looked at for them, so that the message says
// what the sheet holds and the program can offer to convert it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cards/sheet/sheet.h"
#include "core/colour8.h"
#include "core/error.h"

namespace velquor::cards {

struct FoundLayout {
    OtherLayout kind = OtherLayout::none;
    std::uint32_t name_column = 0;
    std::uint32_t value_column = 0;  // the first of the three, or the colour texts'
    std::uint64_t colours = 0;       // rows that hold a name with its colour
    bool header = false;             // the first row holds titles, not a colour
};

// The layout of `sheet` where every row that holds anything holds a text name in column A and
// its colour in the sheet's last columns (a first row of titles aside), at least one such row:
// three adjacent columns of whole numbers 0 to 255, or one column of "#RRGGBB" (or "#RGB")
// texts. Nothing for any other sheet, a card with a bad cell among them.
std::optional<FoundLayout> find_other_layout(const Sheet& sheet);

struct LayoutColour {
    std::string name;  // UTF-8, as the cell holds it
    Colour8 colour;
};
// Each row's name and colour, in the sheet's order.
std::vector<LayoutColour> layout_colours(const Sheet& sheet, const FoundLayout& layout);

// "names in column A with R, G and B as whole numbers 0-255 in columns B to D": the layout as
// card-match's messages say it.
std::string layout_description(const FoundLayout& layout);

// The details a message needs of it.
void add_layout_details(const FoundLayout& layout, FaultDetails& details);

}  // namespace velquor::cards
