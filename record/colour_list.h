// A list of colours to name at once: a workbook, a CSV or a text file with one colour a row, in
// the first column (or three columns of numbers) that holds one, in any notation a paste takes
// ("#C86432", "200,100,50", "rgb(200 100 50)"). Text beside the colour is the row's own name.
// Lists come from anywhere: lines are cut at a length no list needs, and text files are read
// as they come, so that a list of any length costs the memory of one line.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cards/sheet/sheet.h"
#include "core/colour8.h"

namespace velquor::record {

// Why a row holds no colour.
enum class RowProblem {
    none,
    no_colour,
    too_long,
    not_named,  // a colour the card cannot name (a number name, a value of other than three)
};

struct ListRow {
    std::uint64_t row = 0;  // 1-based: the line, or the sheet's row
    std::optional<Colour8> colour;
    std::string label;  // the row's own text beside the colour; empty for none
    // For a row without a colour: what it held, as messages quote it, and why.
    std::string text;
    RowProblem problem = RowProblem::none;
    std::string detail;  // for not_named, the technical message
};

// Longer lines are no colour's: cut off and reported, their rest skipped.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

// The row of one line of text (CSV or plain): the whole line as a colour, else its fields
// (parted by tabs, else by commas, full-width commas and semicolons, quotes as CSV has them)
// from the left, each alone or three together. Blank lines are no rows: nothing for them.
std::optional<ListRow> list_row(std::string_view line, std::uint64_t number);

// Cuts text into lines as it comes (LF, CR LF or CR alone), each handed to `row` as list_row
// reads it; a byte-order mark before the first line is dropped.
class ListLines {
  public:
    explicit ListLines(std::function<void(ListRow)> row) : row_(std::move(row)) {}
    void feed(std::string_view chunk);
    // The last line, where the text does not end with a line break.
    void finish();
    std::uint64_t lines() const { return number_; }

  private:
    void end_line();

    std::function<void(ListRow)> row_;
    std::string line_;
    bool too_long_ = false;
    bool after_cr_ = false;
    std::uint64_t number_ = 0;
};

// Each row of a workbook's first sheet that holds a value, in order, as list_row reads a line:
// its cells from the left as the fields, numbers as their shortest text.
void sheet_rows(const cards::Sheet& sheet, const std::function<bool(ListRow)>& row);

// The rows of the list at `path` (UTF-8, opened read-only and checked as a card is): a workbook
// by its content, read through the card readers within their budgets; anything else as text,
// read in pieces as it comes, so that a list of any length costs the memory of a line. `row`
// answers false to stop the list there; `progress` is told the part done (0 to 1) between
// pieces and cancels by answering false. Whether the list was read to its end or stopped, not
// cancelled. Throws CardError for a file that cannot be opened or a workbook that cannot be read.
bool read_list_file(const std::string& path, const std::function<bool(ListRow)>& row,
                    const std::function<bool(double)>& progress);

// Whether `bytes` begin as a workbook of one of the card formats does.
bool looks_like_workbook(std::span<const unsigned char> bytes);

}  // namespace velquor::record
