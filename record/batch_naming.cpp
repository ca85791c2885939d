#include "record/batch_naming.h"

#include <algorithm>
#include <fstream>

#include "cards/card_file.h"
#include "cards/workbook.h"
#include "core/error.h"
#include "record/first_names.h"
#include "record/saved_file.h"

namespace velquor::record {

BatchNamer::BatchNamer(const ColourIndex& colors, std::string card)
    : colors_(colors), screen_(screen_colours(colors)), card_(std::move(card)) {}

Entry BatchNamer::name(const ListRow& row, const std::string& time) const {
    Entry entry;
    entry.time = time;
    entry.colour = *row.colour;
    entry.card = card_;
    entry.names = first_names(*row.colour, colors_, screen_);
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
    std::uint64_t size = 0;
    {
        // Opened read-only and checked as a card is; a workbook is read from it whole.
        const cards::CardFile file(path);
        const std::span<const unsigned char> bytes = file.bytes();
        if (looks_like_workbook(bytes)) {
            const cards::Sheet sheet = cards::read_workbook(file);
            std::size_t done = 0;
            sheet_rows(sheet, [&](ListRow row) {
                if (++done % 1024 == 0 && !progress(static_cast<double>(done) /
                                                    static_cast<double>(sheet.cells.size() + 1))) {
                    outcome.cancelled = true;
                    return false;
                }
                return collector.take(std::move(row));
            });
            return outcome;
        }
        size = bytes.size();
    }
    // A text list is streamed, so that its pages do not stay in memory as a mapping's would.
    std::ifstream in(utf8_path(path), std::ios::binary);
    ListLines lines([&](ListRow row) { collector.take(std::move(row)); });
    std::vector<char> chunk(64 * 1024);
    std::uint64_t done = 0;
    while (in && !outcome.cut_off) {
        if (!progress(size == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(size))) {
            outcome.cancelled = true;
            return outcome;
        }
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        done += got;
        lines.feed(std::string_view(chunk.data(), got));
    }
    if (!outcome.cut_off) lines.finish();
    return outcome;
}

}  // namespace velquor::record
