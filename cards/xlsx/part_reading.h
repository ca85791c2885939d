// Reading one XML part of the package: the quick scanner first, expat when the scanner leaves
// the part to it.
#pragma once

#include <cstdint>
#include <functional>

#include "cards/xlsx/xml_parser.h"
#include "cards/xlsx/xml_scanner.h"
#include "cards/xlsx/zip_package.h"

namespace velquor::cards::xlsx {

struct PartReading {
    std::function<PartStream()> open;  // opens the part afresh, from its first byte
    std::uint64_t size_hint = 0;       // PartStream::size_hint of the part
    bool quick = true;                 // false: expat alone (the tests' and fuzzers' reference)
};

// Streams the part through a handler from `make_handler`. Where the scanner gives up, `undo`
// takes back what its handler stored, and expat reads the part from the start through a new
// handler, so the part is read, or refused with its error, exactly as expat alone would.
template <class MakeHandler, class Undo>
void read_xml_part(const PartReading& reading, MakeHandler make_handler, Undo undo) {
    if (reading.quick) {
        PartStream part = reading.open();
        auto handler = make_handler();
        const ByteReader read = [&part](char* buffer, std::size_t capacity) {
            return part.read(buffer, capacity);
        };
        if (scan_xml_part(read, handler)) return;
        undo();
    }
    PartStream part = reading.open();
    auto handler = make_handler();
    parse_xml_part(part, handler);
}

}  // namespace velquor::cards::xlsx
