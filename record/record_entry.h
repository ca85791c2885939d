// One entry of the record "取色记录": a colour the user named or picked, the card it was named
// on and the first name of each result row, as the window showed them then.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/colour8.h"
#include "match/measures.h"

namespace velquor::record {

// The first card colour of one row, with how close it looks to the entry's colour.
struct RowName {
    Mode mode = Mode::rgb;
    std::string name;  // as the card writes it (UTF-8)
    Colour8 colour;    // as the cell is painted
    double delta_e = 0;
};

struct Entry {
    std::string time;  // when it was added, as the window shows it
    Colour8 colour;
    std::string card;            // as the selector shows it; empty while not named
    std::vector<RowName> names;  // in the order of kMeasures; empty while not named
    std::string own_name;        // the user's own, beside the card's; empty for none
    bool pick = false;           // from the eyedropper or a photo, not from "确定"
};

// The name the record files give an entry: the user's own, else the name nearest to the eye
// (the ΔE row's), else the first row's, else the colour text "#RRGGBB".
std::string entry_name(const Entry& entry);

// The card's name the entry goes by: the ΔE row's first, else the first row's; nothing for an
// entry not named.
const RowName* card_name(const Entry& entry);

}  // namespace velquor::record
