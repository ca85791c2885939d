// libFuzzer target: the .xlsx reader on arbitrary bytes must give a sheet that keeps the
// readers' promises or a CardError, never crash, hang or run out of memory.
#include <cstddef>
#include <cstdint>
#include <span>

#include "cards/xlsx/xlsx_reader.h"
#include "fuzz/sheet_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        velquor::cards::fuzzing::check_sheet_invariants(
            velquor::cards::read_xlsx(std::span(data, size)));
    } catch (const velquor::cards::CardError&) {
    }
    return 0;
}
