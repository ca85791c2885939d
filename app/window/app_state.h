// The program's state for one run, owned by the main window. The R, G, B texts, the selector's
// text (dirVariable) and the current colour (the swatch's background colour text) live in their
// widgets alone.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velquor::app {

struct AppState {
    // The active card's path (UTF-8). No value until a card is chosen, which is not the same
    // as the empty path a cancelled file dialog leaves.
    std::optional<std::string> dir_case;
    // dir_case came from the selector's empty entry: a path, but no card the user chose.
    bool empty_entry_chosen = false;

    // The selector's entries and, at the same positions, the extension of the file behind each.
    // The selector copies dirValues each time its list is about to open.
    std::vector<std::string> dirValues{""};
    std::vector<std::string> entry_extensions{".xlsx"};
};

}  // namespace velquor::app
