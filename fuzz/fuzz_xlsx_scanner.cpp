// libFuzzer target: the quick scanner against expat. The input is a sheet part and a
// shared-string part (split at the first NUL byte) in a one-sheet workbook; reading it with
// the scanner and with expat alone must give the same cells and texts, or the same error.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "cards/xlsx/xlsx_reader.h"
#include "tests/support/stored_zip.h"

namespace {

using velquor::CellKind;
using velquor::cards::CardError;
using velquor::cards::Sheet;

std::variant<Sheet, std::string> read(const std::vector<unsigned char>& bytes, bool quick) {
    try {
        return velquor::cards::read_xlsx(bytes, {.quick_scan = quick});
    } catch (const CardError& e) {
        return std::string(e.what());
    }
}

bool same(const Sheet& a, const Sheet& b) {
    if (a.texts != b.texts || a.cells.size() != b.cells.size() || a.row_count != b.row_count ||
        a.col_count != b.col_count)
        return false;
    for (std::size_t i = 0; i < a.cells.size(); ++i) {
        const auto& x = a.cells[i];
        const auto& y = b.cells[i];
        if (x.row != y.row || x.col != y.col || x.kind != y.kind) return false;
        if (x.kind == CellKind::Text
                ? x.text != y.text
                : std::bit_cast<std::uint64_t>(x.number) != std::bit_cast<std::uint64_t>(y.number))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string sheet(input.substr(0, split));
    // Without a NUL, a small valid table, so that the sheet part is always reached.
    const std::string strings(
        split == std::string_view::npos
            ? "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
              "<si><t>a</t></si><si><t>b</t></si></sst>"
            : input.substr(split + 1));
    const std::vector<unsigned char> bytes = velquor::testing::one_sheet_xlsx(sheet, strings);
    const auto quick = read(bytes, true);
    const auto reference = read(bytes, false);
    if (quick.index() != reference.index()) std::abort();
    if (const auto* message = std::get_if<std::string>(&quick)) {
        if (*message != std::get<std::string>(reference)) std::abort();
    } else if (!same(std::get<Sheet>(quick), std::get<Sheet>(reference))) {
        std::abort();
    }
    return 0;
}
