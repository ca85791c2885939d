#include "cards/active_card.h"

#include "cards/card_loader.h"
#include "core/error.h"

namespace velquor::cards {

CardLoader ActiveCard::loader() const {
    return [dir_case = dir_case, empty_entry = empty_entry_chosen] {
        // The selector's empty entry names no card, though it leaves a path.
        if (empty_entry) throw Error(Fault::no_card_chosen, "the selector's empty entry is chosen");
        return load_card(dir_case);
    };
}

}  // namespace velquor::cards
