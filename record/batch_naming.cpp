/*
 * Names a whole list of colours on one card. name_list_file has the list read row by row into a
 * Collector, which sends each coloured row to the BatchNamer and sorts the results into entries
 * and bad rows of one shared outcome. A refusal by the Collector ends the reading early.
 */
#include "record/batch_naming.h"

#include <algorithm>

#include "core/error.h"
#include "record/first_names.h"

namespace velquor::record {

BatchNamer::BatchNamer(const ColourIndex& colors, std::string card)
    : colors_(colors), screen_(screen_colours(colors)), card_(std::move(card)) {}

Entry BatchNamer::name(const ListRow& row, const std::string& time) const {
    Entry entry;
    entry.time = time;
    entry.colour = *row.colour;
    entry.card = card_;
    const Colour8 c = *row.colour;
    // One number per colour, 8 bits a component: (70, 130, 180) gives 0x4682B4, so two colours
    // never share a key.
    const std::uint32_t key = std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
    if (const auto known = named_.find(key); known != named_.end()) {
        entry.names = known->second;
    } else {
        entry.names = first_names(c, colors_, screen_);
        // A full memory is emptied whole, which bounds its size; colours met again are simply
        // named afresh. A colour whose naming throws never gets here, so it is tried again at each
        // repeat.
        if (named_.size() == kRemembered) named_.clear();
        named_.emplace(key, entry.names);
    }
    entry.own_name = row.label;
    return entry;
}

namespace {

// Takes each row until the list is cut off; false once it is.
class Collector {
  public:
    Collector(const BatchNamer& namer, const std::string& time, BatchOutcome& outcome)
        : namer_(namer), time_(time), outcome_(outcome) {}

    bool take(ListRow row) {
        if (outcome_.cut_off) return false;
        if (!row.colour) {
            ++outcome_.bad_count;
            if (outcome_.bad_rows.size() < kMaxListedBadRows)
                outcome_.bad_rows.push_back(std::move(row));
            return true;
        }
        // Checked only when one more coloured row arrives, so a list of exactly the limit is not
        // marked as cut off.
        if (outcome_.entries.size() == kMaxBatchColours) {
            outcome_.cut_off = true;
            return false;
        }
        try {
            outcome_.entries.push_back(namer_.name(row, time_));
        } catch (const Error& e) {
            // The card cannot name this colour (its nearest has a number for a name): the row
            // is listed with why, the others named.
            row.text = colour_text(*row.colour, HexLetters::upper);
            row.colour.reset();
            row.problem = RowProblem::not_named;
            row.detail = e.what();
            // With its colour gone the row takes the branch for bad rows, so this goes one level
            // deep and the row is counted once.
            return take(std::move(row));
        }
        return true;
    }

  private:
    const BatchNamer& namer_;
    const std::string& time_;
    BatchOutcome& outcome_;
};

}  // namespace

BatchOutcome name_list_file(const std::string& path, const BatchNamer& namer,
                            const std::string& time, const std::function<bool(double)>& progress) {
    BatchOutcome outcome;
    Collector collector(namer, time, outcome);
    // False from the reader means that `progress` cancelled; a list cut off by the Collector still
    // counts as read.
    outcome.cancelled = !read_list_file(
        path, [&](ListRow row) { return collector.take(std::move(row)); }, progress);
    return outcome;
}

}  // namespace velquor::record
