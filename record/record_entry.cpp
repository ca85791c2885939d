/*
 * Chooses the name an entry goes by, falling back step by step.
 */
#include "record/record_entry.h"

namespace velquor::record {

const RowName* card_name(const Entry& entry) {
    // The ΔE row is found by its mode, not its place, since first_names may leave rows out.
    for (const RowName& row : entry.names)
        if (row.mode == Mode::de2000) return &row;
    return entry.names.empty() ? nullptr : &entry.names.front();
}

std::string entry_name(const Entry& entry) {
    if (!entry.own_name.empty()) return entry.own_name;
    if (const RowName* row = card_name(entry)) return row->name;
    return colour_text(entry.colour, HexLetters::upper);
}

}  // namespace velquor::record
