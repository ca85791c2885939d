/*
 * Turns a list file into rows, each with a colour or with the reason it has none, and hands them
 * one by one to a callback that can stop the reading. read_list_file goes by the content: a
 * workbook passes through sheet_rows, anything else is streamed in chunks to ListLines, which cuts
 * it into lines for list_row. Both ways use colour_of to search the fields from the left. Row
 * numbers start at 1 and count blank rows too, so a message points to the right place in the file.
 */
#include "record/colour_list.h"

#include <fstream>

#include "cards/card_file.h"
#include "cards/workbook.h"
#include "core/error.h"
#include "core/text/number_text.h"
#include "match/pasted_colour.h"
#include "record/saved_file.h"

namespace velquor::record {
namespace {

// In a text line `column` is the field's place in the line; in a sheet it is the cell's own
// column, so skipped cells show as gaps.
struct Field {
    std::uint32_t column;
    std::string text;
};

// The result is a view into `text`, empty where there is nothing but blanks and tabs.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A CSV field's text: quotes around it dropped, doubled quotes inside made one.
std::string unquoted(std::string_view field) {
    field = trimmed(field);
    if (field.size() < 2 || field.front() != '"' || field.back() != '"') return std::string(field);
    std::string text;
    // The outer quotes lie outside the loop's range, and the second of a doubled pair is skipped:
    // "a ""b""" becomes a "b".
    for (std::size_t i = 1; i + 1 < field.size(); ++i) {
        text += field[i];
        if (field[i] == '"' && field[i + 1] == '"') ++i;
    }
    return text;
}

// Tabs part the fields where the line has one; else commas (full-width ones too, as Chinese
// input methods type them) and semicolons outside quotes.
std::vector<Field> split_fields(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (text.substr(at, 3) == "，") {
            line += ',';
            at += 3;
        } else {
            line += text[at++];
        }
    }
    // With a tab in the line, commas stay inside their field, so a cell holding 70,130,180 next to
    // a name is still one colour.
    const bool tabs = line.find('\t') != std::string::npos;
    std::vector<Field> fields;
    bool quoted = false;
    std::size_t start = 0;
    // One step past the last character closes the final field, so even an empty one after a
    // closing separator is kept.
    for (std::size_t i = 0; i <= line.size(); ++i) {
        const bool end = i == line.size();
        const char c = end ? '\0' : line[i];
        // A doubled quote flips this twice and so leaves a quoted field open, as it should stay.
        if (!end && c == '"') quoted = !quoted;
        if (end || (!quoted && (tabs ? c == '\t' : c == ',' || c == ';'))) {
            fields.push_back({static_cast<std::uint32_t>(fields.size()),
                              unquoted(std::string_view(line).substr(start, i - start))});
            start = i + 1;
        }
    }
    return fields;
}

// The colour of the fields from the left: a field alone, or three in adjacent columns.
std::optional<ListRow> colour_of(const std::vector<Field>& fields, std::uint64_t number) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::size_t last = i;
        std::optional<Colour8> colour = pasted_colour(fields[i].text);
        // Columns rise from field to field, so a distance of two means no gap: columns 1, 2, 3
        // pass and 1, 2, 5 do not. For "Sky,70,130,180" the try at "Sky" fails, the one at "70"
        // succeeds.
        if (!colour && i + 2 < fields.size() && fields[i + 2].column == fields[i].column + 2) {
            colour =
                pasted_colour(fields[i].text + ',' + fields[i + 1].text + ',' + fields[i + 2].text);
            last = i + 2;
        }
        if (!colour) continue;
        ListRow row{number, colour, {}, {}, RowProblem::none, {}};
        // The label is the first field with text that is not part of the colour, on either side of
        // it.
        for (std::size_t k = 0; k < fields.size() && row.label.empty(); ++k)
            if (k < i || k > last) row.label = std::string(trimmed(fields[k].text));
        return row;
    }
    return std::nullopt;
}

ListRow no_colour(std::string_view text, std::uint64_t number, RowProblem problem) {
    return {number, std::nullopt, {}, quoted_value(text), problem, {}};
}

}  // namespace

std::optional<ListRow> list_row(std::string_view line, std::uint64_t number) {
    // A blank line is no row at all, while a line with text but no colour is reported.
    if (trimmed(line).empty()) return std::nullopt;
    if (const std::optional<Colour8> whole = pasted_colour(line))
        return ListRow{number, whole, {}, {}, RowProblem::none, {}};
    if (std::optional<ListRow> row = colour_of(split_fields(line), number)) return row;
    return no_colour(line, number, RowProblem::no_colour);
}

// A line may span several chunks: its text so far, whether it is too long and whether a CR came
// last are all kept between calls. A CR that ends one chunk and the LF that opens the next thus
// end a single line.
void ListLines::feed(std::string_view chunk) {
    for (std::size_t i = 0; i < chunk.size();) {
        const char c = chunk[i];
        if (after_cr_ && c == '\n') {  // CR LF: the line ended at the CR
            after_cr_ = false;
            ++i;
            continue;
        }
        after_cr_ = false;
        if (c == '\n' || c == '\r') {
            after_cr_ = c == '\r';
            end_line();
            ++i;
            continue;
        }
        // The rest of the line up to its end or the chunk's, at once.
        std::size_t end = chunk.find_first_of("\r\n", i);
        if (end == std::string_view::npos) end = chunk.size();
        if (!too_long_) {
            // `line_` never grows past the limit, so this cannot go below zero. A line of exactly
            // the limit is accepted; of a longer one the start is kept for the message and the
            // rest is passed over.
            const std::size_t room = kMaxLineBytes - line_.size();
            line_.append(chunk.substr(i, std::min(end - i, room)));
            if (end - i > room) too_long_ = true;
        }
        i = end;
    }
}

// Needed once after the last chunk, for a last line without a line break; a text that ends in one
// adds no further row.
void ListLines::finish() {
    if (!line_.empty() || too_long_) end_line();
}

void ListLines::end_line() {
    ++number_;
    std::string_view line = line_;
    // A byte order mark at the start of the file would otherwise become part of the first field
    // and hide its colour.
    if (number_ == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    if (too_long_) {
        row_(no_colour(line, number_, RowProblem::too_long));
    } else if (std::optional<ListRow> row = list_row(line, number_)) {
        row_(std::move(*row));
    }
    // Cleared only now, since `line` is a view into it.
    line_.clear();
    too_long_ = false;
}

// Cells are taken in runs of equal row, so those of one row must lie together and in column order.
void sheet_rows(const cards::Sheet& sheet, const std::function<bool(ListRow)>& row) {
    std::vector<Field> fields;
    for (std::size_t i = 0; i < sheet.cells.size();) {
        const std::uint32_t at = sheet.cells[i].row;
        fields.clear();
        for (; i < sheet.cells.size() && sheet.cells[i].row == at; ++i) {
            const cards::Cell& cell = sheet.cells[i];
            // A cell of another kind becomes an empty field, which still holds its column.
            std::string text = cell.kind == CellKind::Text     ? std::string(sheet.text_of(cell))
                               : cell.kind == CellKind::Number ? number_text(cell.number)
                                                               : std::string();
            if (text.size() > kMaxLineBytes) text.resize(kMaxLineBytes);
            fields.push_back({cell.col, std::move(text)});
        }
        std::optional<ListRow> found = colour_of(fields, std::uint64_t{at} + 1);
        if (!found) {
            // The row as a message quotes it: its cells parted by blanks.
            std::string shown;
            for (const Field& field : fields) {
                const std::string_view text = trimmed(field.text);
                if (text.empty()) continue;
                if (!shown.empty()) shown += ' ';
                shown += text;
                if (shown.size() > 256) break;
            }
            if (shown.empty()) continue;  // blank cells alone: no row
            found = no_colour(shown, std::uint64_t{at} + 1, RowProblem::no_colour);
        }
        if (!row(std::move(*found))) return;
    }
}

// False means that `progress` cancelled; when `row` refuses a row the reading stops too, but the
// answer is true.
bool read_list_file(const std::string& path, const std::function<bool(ListRow)>& row,
                    const std::function<bool(double)>& progress) {
    std::uint64_t size = 0;
    {
        const cards::CardFile file(path);
        const std::span<const unsigned char> bytes = file.bytes();
        if (looks_like_workbook(bytes)) {
            const cards::Sheet sheet = cards::read_workbook(file);
            bool cancelled = false;
            std::size_t done = 0;
            sheet_rows(sheet, [&](ListRow next) {
                if (++done % 1024 == 0 && !progress(static_cast<double>(done) /
                                                    static_cast<double>(sheet.cells.size() + 1))) {
                    cancelled = true;
                    return false;
                }
                return row(std::move(next));
            });
            return !cancelled;
        }
        size = bytes.size();
    }
    // Streamed, so that its pages do not stay in memory as a mapping's would.
    std::ifstream in(utf8_path(path), std::ios::binary);
    bool stopped = false;
    ListLines lines([&](ListRow next) {
        // The chunk in hand is still cut to its end after a refusal, so later rows are dropped
        // here and not offered again.
        if (!stopped && !row(std::move(next))) stopped = true;
    });
    std::vector<char> chunk(64 * 1024);
    std::uint64_t done = 0;
    while (in && !stopped) {
        // Asked before each chunk with the part already read: a file of 160 KiB reports 0, 0.4 and
        // 0.8. An empty file reports 1, which avoids dividing by zero.
        if (!progress(size == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(size)))
            return false;
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // The last read usually falls short and fails the stream, yet the bytes it did get are
        // counted here and fed.
        const auto got = static_cast<std::size_t>(in.gcount());
        done += got;
        lines.feed(std::string_view(chunk.data(), got));
    }
    if (!stopped) lines.finish();
    return true;
}

bool looks_like_workbook(std::span<const unsigned char> bytes) {
    for (const cards::WorkbookFormat& format : cards::workbook_formats())
        if (format.sniff(bytes)) return true;
    return false;
}

}  // namespace velquor::record
