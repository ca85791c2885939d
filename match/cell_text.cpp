/*
 * Joins a value's components in decimal, and wraps that text beneath the name for a cell.
 */
#include "match/cell_text.h"

namespace velquor {

std::string cell_text(const NamedColour& found) {
    return found.name + "\n(" + value_text(found.value, ", ") + ")";
}

std::string value_text(const ColourValue& value, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (i > 0) text += separator;
        text += std::to_string(value[i]);
    }
    // An empty value gives "", so its cell shows "()".
    return text;
}

}  // namespace velquor
