#include "record/layout_conversion.h"

#include "cards/other_layout.h"
#include "cards/workbook.h"
#include "record/distinct_names.h"

namespace velquor::record {

std::vector<CardColour> converted_card(const std::string& path) {
    const cards::Sheet sheet = cards::read_workbook(path);
    const std::optional<cards::FoundLayout> layout = cards::find_other_layout(sheet);
    if (!layout)
        throw Error("\"" + path + "\" holds neither names with three columns of numbers nor " +
                    "names with \"#RRGGBB\" texts");
    std::vector<cards::LayoutColour> colours = cards::layout_colours(sheet, *layout);
    std::vector<std::string> names;
    names.reserve(colours.size());
    for (cards::LayoutColour& colour : colours) names.push_back(std::move(colour.name));
    names = distinct_names(std::move(names));
    std::vector<CardColour> card;
    card.reserve(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i)
        card.push_back({std::move(names[i]), colours[i].colour});
    return card;
}

}  // namespace velquor::record
