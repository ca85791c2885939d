// The record as a card: each entry by the name the record gives it, the names made distinct.
#pragma once

#include <vector>

#include "record/record_entry.h"
#include "record/xlsx/xlsx_card_writer.h"

namespace velquor::record {

std::vector<CardColour> card_of_record(const std::vector<Entry>& entries);

// `card` with its names made distinct (distinct_names), in its order: any list of colours saved
// as a card.
std::vector<CardColour> with_distinct_names(std::vector<CardColour> card);

}  // namespace velquor::record
