#include "cards/card_loader.h"

#include <optional>
#include <string>

#include "cards/other_layout.h"

namespace velquor::cards {
namespace {

std::string in_card(const std::string& dir_case, const char* what) {
    return "colour card \"" + dir_case + "\": " + what;
}

}  // namespace

ColourIndex load_card(const std::optional<std::string>& dir_case) {
    if (!dir_case) throw Error(Fault::no_card_chosen, "no colour card chosen");
    if (dir_case->empty())
        throw Error(Fault::card_path_empty, "the colour card path is empty: no file was picked");
    Sheet sheet = read_workbook(*dir_case);
    try {
        return index_card(read_card_map(std::move(sheet)));
    } catch (const CardError& e) {
        FaultDetails details = e.details();
        details.path = *dir_case;
        std::string message = in_card(*dir_case, e.what());
        // The sheet went into the map: read again, on this road of failures alone, to say
        // what it holds where it is one of the common layouts that are not cards.
        std::optional<FoundLayout> layout;
        try {
            layout = find_other_layout(read_workbook(*dir_case));
        } catch (const Error&) {
            // Changed or gone since: the first failure stands as it is.
        }
        if (layout) {
            add_layout_details(*layout, details);
            message += "; the sheet holds " + layout_description(*layout) +
                       ", a layout the program converts to a card but does not read as one";
        }
        throw CardError(e.fault(), message, std::move(details));
    }
}

}  // namespace velquor::cards
