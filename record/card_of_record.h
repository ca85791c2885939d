// The record as a card: each entry by the name the record gives it, the names made distinct.
#pragma once

#include <vector>

#include "record/record_entry.h"
#include "record/xlsx/xlsx_card_writer.h"

namespace velquor::record {

std::vector<CardColour> card_of_record(const std::vector<Entry>& entries);

}  // namespace velquor::record
