// A colour index as plain values, for tests to compare whole: each entry's name and components.
#pragma once

#include <utility>
#include <vector>

#include "match/colour.h"

namespace velquor::cards {

using Flat = std::vector<std::pair<Name, std::vector<Component>>>;

inline Flat flat(const ColourIndex& index) {
    Flat out;
    for (const ColourEntry& e : index)
        out.emplace_back(to_name(e.name), std::vector<Component>(e.rgb.begin(), e.rgb.end()));
    return out;
}

}  // namespace velquor::cards
