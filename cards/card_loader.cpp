/*
 * Turns a chosen path into a colour index, adding that path to card errors from the later steps,
 * which see only cells.
 */
#include "cards/card_loader.h"

#include <string>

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
    // Stays outside the try, so an error from reading leaves here unchanged.
    Sheet sheet = read_workbook(*dir_case);
    try {
        return index_card(read_card_map(std::move(sheet)));
    } catch (const CardError& e) {
        // Starts from the caught details so that any row, column or piece they hold survives.
        FaultDetails details = e.details();
        details.path = *dir_case;
        throw CardError(e.fault(), in_card(*dir_case, e.what()), std::move(details));
    }
}

}  // namespace velquor::cards
