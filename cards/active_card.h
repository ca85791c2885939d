// The active card: the path that "确定" and the views read, as the selector, the file dialog or
// a drop left it.
#pragma once

#include <optional>
#include <string>

#include "match/match_run.h"

namespace velquor::cards {

struct ActiveCard {
    // The card's path (UTF-8). No value until a card is chosen, which is not the same as the
    // empty path a cancelled file dialog leaves.
    std::optional<std::string> dir_case;
    // dir_case came from the selector's empty entry: a path, but no card the user chose.
    bool empty_entry_chosen = false;

    // A reader of the card as it stands now, which any thread may call: it reads copies, so a
    // later choice does not change what it reads.
    CardLoader loader() const;
    // Whether a run that read the card at `path` read this card: the same path is the same card.
    bool is(const std::string& path) const { return !empty_entry_chosen && dir_case == path; }
};

}  // namespace velquor::cards
