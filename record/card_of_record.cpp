#include "record/card_of_record.h"

#include "record/distinct_names.h"

namespace velquor::record {

std::vector<CardColour> card_of_record(const std::vector<Entry>& entries) {
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const Entry& entry : entries) names.push_back(entry_name(entry));
    names = distinct_names(std::move(names));
    std::vector<CardColour> card;
    card.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        card.push_back({std::move(names[i]), entries[i].colour});
    return card;
}

}  // namespace velquor::record
