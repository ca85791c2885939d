// The reader of colour lists ("批量命名", velquor-name): the bytes as a text list fed in reads
// cut where the first byte says, checked against the same bytes fed at once (a line cut by a
// read must read as the whole line), and every row as it should be; the bytes as a workbook,
// where a reader takes them, through the rows of its sheet and the search for the other
// layouts a refused card may hold.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cards/other_layout.h"
#include "cards/workbook.h"
#include "record/colour_list.h"

namespace {

using namespace velquor;
using namespace velquor::record;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_colour_list: %s\n", what);
    std::abort();
}

void check_row(const ListRow& row, std::uint64_t previous) {
    if (row.row <= previous) fail("row numbers do not rise");
    if (row.colour.has_value() != (row.problem == RowProblem::none))
        fail("a row has a colour and a problem, or neither");
    if (row.colour && !row.text.empty()) fail("a row with a colour quotes a text");
    for (char c : row.text)
        if (static_cast<unsigned char>(c) < 0x20) fail("a quoted text holds a control character");
    if (row.label.size() > kMaxLineBytes) fail("a label longer than a line");
}

std::vector<ListRow> read_lines(std::string_view text, std::size_t chunk) {
    std::vector<ListRow> rows;
    ListLines lines([&](ListRow row) { rows.push_back(std::move(row)); });
    for (std::size_t at = 0; at < text.size(); at += chunk) lines.feed(text.substr(at, chunk));
    lines.finish();
    return rows;
}

bool same(const ListRow& a, const ListRow& b) {
    return a.row == b.row && a.colour == b.colour && a.label == b.label && a.text == b.text &&
           a.problem == b.problem;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t chunk = 1 + data[0] % 61;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::vector<ListRow> whole = read_lines(text, text.size() + 1);
    const std::vector<ListRow> cut = read_lines(text, chunk);
    if (whole.size() != cut.size()) fail("reads cut elsewhere give other rows");
    std::uint64_t previous = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (!same(whole[i], cut[i])) fail("a row read in pieces differs");
        check_row(whole[i], previous);
        previous = whole[i].row;
    }

    const std::span<const unsigned char> bytes(data + 1, size - 1);
    if (looks_like_workbook(bytes)) {
        try {
            const cards::Sheet sheet = cards::read_workbook(bytes);
            std::uint64_t last = 0;
            sheet_rows(sheet, [&](ListRow row) {
                check_row(row, last);
                last = row.row;
                return true;
            });
            // The other layouts a refused card is looked at for: a layout found gives as many
            // colours as it counted, each under a name.
            if (const std::optional<cards::FoundLayout> layout = cards::find_other_layout(sheet)) {
                if (layout->colours == 0) fail("a layout of no colour");
                if (cards::layout_colours(sheet, *layout).size() != layout->colours)
                    fail("a layout gives other colours than it counted");
                if (cards::layout_description(*layout).empty()) fail("a layout without words");
            }
        } catch (const Error&) {
            // Refused as a card would be.
        }
    }
    return 0;
}
