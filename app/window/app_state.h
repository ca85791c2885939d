// The program's state for one run, owned by the main window. The R, G, B texts, the selector's
// text (dirVariable) and the current colour (the swatch's background colour text) live in their
// widgets alone.
#pragma once

#include <string>
#include <vector>

#include "cards/active_card.h"

namespace velquor::app {

struct AppState {
    // dir_case, the active card.
    cards::ActiveCard card;

    // The selector's entries and, at the same positions, the extension of the file behind each.
    // The selector copies dirValues each time its list is about to open.
    std::vector<std::string> dirValues{""};
    std::vector<std::string> entry_extensions{".xlsx"};
};

}  // namespace velquor::app
