// "批量命名": every colour of a list named on a card as "确定" would name it, each an entry of
// the record; the rows without a colour listed apart with their row number and why.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "match/colour.h"
#include "match/de2000_ranking.h"
#include "record/colour_list.h"
#include "record/record_entry.h"

namespace velquor::record {

class BatchNamer {
  public:
    // `colors` must outlive the namer; `card` is the card's name as the selector shows it.
    BatchNamer(const ColourIndex& colors, std::string card);
    // The entry of a row that holds a colour: the first name of each row, the row's own text
    // as its own name. Throws Error as first_names does. One thread at a time.
    Entry name(const ListRow& row, const std::string& time) const;

  private:
    const ColourIndex& colors_;
    ScreenColours screen_;
    std::string card_;
    // Lists repeat their colours: each is named once and its names kept for the rows that
    // follow, up to this many colours at a time.
    static constexpr std::size_t kRemembered = std::size_t{1} << 16;
    mutable std::unordered_map<std::uint32_t, std::vector<RowName>> named_;
};

// More colours than a record needs: a list beyond is cut off there, and says so.
inline constexpr std::size_t kMaxBatchColours = 100000;
// The rows without a colour listed one by one; beyond them, counted.
inline constexpr std::size_t kMaxListedBadRows = 1000;

struct BatchOutcome {
    std::vector<Entry> entries;
    std::vector<ListRow> bad_rows;  // the first kMaxListedBadRows
    std::uint64_t bad_count = 0;    // all of them
    bool cut_off = false;           // kMaxBatchColours were named and the list went on
    bool cancelled = false;
};

// Reads the list at `path` (UTF-8; a workbook by its content, else text, read-only) and names
// each colour. `progress` is told the part of the file done (0 to 1) from time to time and
// cancels by answering false. Throws CardError for a file that cannot be opened or a workbook
// that cannot be read, Error for a card that cannot name.
BatchOutcome name_list_file(const std::string& path, const BatchNamer& namer,
                            const std::string& time, const std::function<bool(double)>& progress);

}  // namespace velquor::record
