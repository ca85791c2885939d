/*
 * Keeps the entries in one vector, in the user's order, and sets unsaved_ whenever a call here
 * really changes it. A pick goes in without names, and naming the same colour straight after fills
 * that entry in instead of adding another. Positions are plain indices, so a remove or a move can
 * change which entry an earlier position means.
 */
#include "record/colour_record.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace velquor::record {

void ColourRecord::add_pick(Entry pick) {
    pick.pick = true;
    pick.names.clear();
    pick.card.clear();
    entries_.push_back(std::move(pick));
    unsaved_ = true;
}

std::size_t ColourRecord::add_named(Entry named) {
    unsaved_ = true;
    if (!entries_.empty()) {
        Entry& last = entries_.back();
        // Only the last entry counts: after picks A and B, naming A adds a third entry. A pick
        // filled in keeps its own time and own_name.
        if (last.pick && last.names.empty() && last.colour == named.colour) {
            last.card = std::move(named.card);
            last.names = std::move(named.names);
            return entries_.size() - 1;
        }
    }
    entries_.push_back(std::move(named));
    return entries_.size() - 1;
}

void ColourRecord::append(std::vector<Entry> entries) {
    if (entries.empty()) return;
    entries_.insert(entries_.end(), std::make_move_iterator(entries.begin()),
                    std::make_move_iterator(entries.end()));
    unsaved_ = true;
}

void ColourRecord::rename(std::size_t i, std::string own_name) {
    if (i >= entries_.size() || entries_[i].own_name == own_name) return;
    entries_[i].own_name = std::move(own_name);
    unsaved_ = true;
}

void ColourRecord::remove(std::vector<std::size_t> positions) {
    // Erasing from the highest position down keeps the lower ones right: of 1 and 3, 3 goes first.
    // A repeat would erase the neighbour that moved in.
    std::sort(positions.begin(), positions.end(), std::greater<>());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (std::size_t i : positions)
        if (i < entries_.size()) {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            unsaved_ = true;
        }
}

void ColourRecord::move(std::size_t from, std::size_t to) {
    if (from >= entries_.size() || to >= entries_.size() || from == to) return;
    const auto at = [this](std::size_t i) {
        return entries_.begin() + static_cast<std::ptrdiff_t>(i);
    };
    // With a b c d, moving 1 to 3 gives a c d b; moving 3 to 1 gives a d b c.
    if (from < to)
        std::rotate(at(from), at(from + 1), at(to + 1));
    else
        std::rotate(at(to), at(from), at(from + 1));
    unsaved_ = true;
}

}  // namespace velquor::record
