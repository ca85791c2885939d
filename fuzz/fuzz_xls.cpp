// libFuzzer target: the .xls reader on arbitrary bytes. A CardError is the expected outcome
// for most inputs; anything else (a crash, a leak, a hang, another exception, a sheet that
// breaks the readers' promises) is a finding.
#include <cstddef>
#include <cstdint>
#include <span>

#include "cards/xls/xls_reader.h"
#include "fuzz/sheet_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        velquor::cards::fuzzing::check_sheet_invariants(
            velquor::cards::read_xls(std::span(data, size)));
    } catch (const velquor::cards::CardError&) {
    }
    return 0;
}
