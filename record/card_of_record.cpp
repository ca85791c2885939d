/*
 * Makes a card from record entries or from a list of colours, keeping the order and changing only
 * names that must become distinct.
 */
#include "record/card_of_record.h"

#include "record/distinct_names.h"

namespace velquor::record {

std::vector<CardColour> card_of_record(const std::vector<Entry>& entries) {
    std::vector<CardColour> card;
    card.reserve(entries.size());
    for (const Entry& entry : entries) card.push_back({entry_name(entry), entry.colour});
    return with_distinct_names(std::move(card));
}

std::vector<CardColour> with_distinct_names(std::vector<CardColour> card) {
    std::vector<std::string> names;
    names.reserve(card.size());
    for (CardColour& colour : card) names.push_back(std::move(colour.name));
    // The names come back by position, so this needs as many as went in, in the same order.
    names = distinct_names(std::move(names));
    for (std::size_t i = 0; i < card.size(); ++i) card[i].name = std::move(names[i]);
    return card;
}

}  // namespace velquor::record
