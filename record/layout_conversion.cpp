/*
 * Reads the workbook, looks for another layout in its sheet, and copies the colours found into
 * card rows in their order. Names are made distinct last, once the whole list is known, since a
 * repeat shows only against the others.
 */
#include "record/layout_conversion.h"

#include "cards/other_layout.h"
#include "cards/workbook.h"
#include "record/card_of_record.h"

namespace velquor::record {

std::vector<CardColour> converted_card(const std::string& path) {
    const cards::Sheet sheet = cards::read_workbook(path);
    const std::optional<cards::FoundLayout> layout = cards::find_other_layout(sheet);
    if (!layout)
        throw Error("\"" + path + "\" holds neither names with three columns of numbers nor " +
                    "names with \"#RRGGBB\" texts");
    std::vector<CardColour> card;
    for (cards::LayoutColour& colour : cards::layout_colours(sheet, *layout))
        card.push_back({std::move(colour.name), colour.colour});
    return with_distinct_names(std::move(card));
}

}  // namespace velquor::record
