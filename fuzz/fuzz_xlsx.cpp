// libFuzzer target: the .xlsx reader on arbitrary bytes must give a sheet or a CardError,
// never crash, hang or run out of memory.
#include <cstddef>
#include <cstdint>
#include <span>

#include "cards/xlsx/xlsx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const velquor::cards::Sheet sheet = velquor::cards::read_xlsx(std::span(data, size));
        // Touch what the loader touches: every cell and its text.
        std::size_t total = 0;
        for (const velquor::cards::Cell& cell : sheet.cells)
            if (cell.kind == velquor::cards::CellKind::Text) total += sheet.text_of(cell).size();
        (void)total;
    } catch (const velquor::cards::CardError&) {
    }
    return 0;
}
