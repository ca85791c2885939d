// libFuzzer target: the .xls reader on arbitrary bytes. A CardError is the expected outcome
// for most inputs; anything else (a crash, a leak, a hang, another exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "cards/xls/xls_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const velquor::cards::Sheet sheet = velquor::cards::read_xls(std::span(data, size));
        // What every reader promises: cells in order, inside the extent, texts that exist.
        const velquor::cards::Cell* previous = nullptr;
        for (const velquor::cards::Cell& cell : sheet.cells) {
            if (cell.kind == velquor::cards::CellKind::Text && cell.text >= sheet.texts.size())
                std::abort();
            if (cell.row >= sheet.row_count || cell.col >= sheet.col_count) std::abort();
            if (previous && (previous->row > cell.row ||
                             (previous->row == cell.row && previous->col >= cell.col)))
                std::abort();
            previous = &cell;
        }
    } catch (const velquor::cards::CardError&) {
    }
    return 0;
}
