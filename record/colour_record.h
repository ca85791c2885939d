// The record "取色记录": its entries in the user's order and whether the user saved it since it
// last changed. Nothing is written by itself: the record lives as long as the program.
#pragma once

#include <cstddef>
#include <vector>

#include "record/record_entry.h"

namespace velquor::record {

class ColourRecord {
  public:
    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const Entry& operator[](std::size_t i) const { return entries_[i]; }

    // A pick: an entry of its own, not named yet.
    void add_pick(Entry pick);
    // The result of "确定": names the last entry where it is a pick of this colour not named
    // yet, else adds one. Returns the position of the entry named.
    std::size_t add_named(Entry named);
    // Entries from elsewhere (a list named at once), after the others.
    void append(std::vector<Entry> entries);

    void rename(std::size_t i, std::string own_name);
    // Removes the entries at `positions` (any order, each once).
    void remove(std::vector<std::size_t> positions);
    // Moves the entry at `from` to `to`, the others closing up.
    void move(std::size_t from, std::size_t to);

    // Whether an entry was added or changed since the last save (a record never saved with no
    // entry has nothing to lose).
    bool unsaved() const { return unsaved_ && !entries_.empty(); }
    void mark_saved() { unsaved_ = false; }

  private:
    std::vector<Entry> entries_;
    bool unsaved_ = false;
};

}  // namespace velquor::record
