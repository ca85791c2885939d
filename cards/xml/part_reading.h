// Reading one XML part of the package: the quick scanner first, expat when the scanner leaves
// the part to it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "cards/package/inflate_ahead.h"
#include "cards/package/zip_package.h"
#include "cards/sheet/sheet_builder.h"
#include "cards/xml/expat_reader.h"
#include "cards/xml/xml_scanner.h"

namespace velquor::cards::xml {

// Up to this size a part is inflated whole and scanned in memory; beyond, it streams, with
// inflating on a second thread.
inline constexpr std::uint64_t kMaxWholePartBytes = std::uint64_t{48} << 20;
// From this size on, streaming inflates on a second thread.
inline constexpr std::uint64_t kMinInflateAheadBytes = std::uint64_t{4} << 20;

struct PartReading {
    std::function<package::PartStream()> open;  // opens the part afresh, from its first byte
    // The part inflated whole, or null (see package::ZipPackage::inflate_whole). May be empty.
    std::function<std::unique_ptr<package::WholePart>()> inflate_whole;
    std::uint64_t size_hint = 0;  // PartStream::size_hint of the part
    KnownNamespaces namespaces;   // those of the part's format
    bool quick = true;            // false: expat alone (the tests' and fuzzers' reference)
};

// The quick scanner over the part; false where it gave up.
template <class Handler>
bool scan_part(const PartReading& reading, Handler& handler) {
    if (reading.inflate_whole) {
        if (const std::unique_ptr<package::WholePart> whole = reading.inflate_whole())
            return scan_xml_text(whole->text(), reading.namespaces, handler);
    }
    package::PartStream part = reading.open();
    if (reading.size_hint >= kMinInflateAheadBytes) {
        package::InflateAhead ahead(part);
        return scan_xml_part(
            [&ahead](char* buffer, std::size_t capacity) { return ahead.read(buffer, capacity); },
            reading.namespaces, handler);
    }
    return scan_xml_part(
        [&part](char* buffer, std::size_t capacity) { return part.read(buffer, capacity); },
        reading.namespaces, handler);
}

// Streams the part through a handler from `make_handler`, which adds what it reads to `sheet`.
// Where the scanner gives up, the sheet goes back to what it held before, and expat reads the
// part from the start through a new handler, so the part is read, or refused with its error,
// exactly as expat alone would.
template <class MakeHandler>
void read_xml_part(const PartReading& reading, SheetBuilder& sheet, MakeHandler make_handler) {
    if (reading.quick) {
        const SheetBuilder::Mark before = sheet.mark();
        auto handler = make_handler();
        if (scan_part(reading, handler)) return;
        sheet.rollback(before);
    }
    package::PartStream part = reading.open();
    auto handler = make_handler();
    read_with_expat(part, handler, reading.namespaces);
}

// The reading of a part that stays small (at most package::kMaxPartBytes inflated): inflated
// whole where it can be, never on a second thread; by the quick scanner where `quick`.
inline PartReading small_part(const package::ZipPackage& package, std::uint64_t entry,
                              std::string part_name, KnownNamespaces namespaces, bool quick) {
    PartReading reading;
    reading.open = [&package, entry, part_name = std::move(part_name)] {
        return package.open(entry, part_name);
    };
    reading.inflate_whole = [&package, entry] {
        return package.inflate_whole(entry, package::kMaxPartBytes);
    };
    reading.namespaces = namespaces;
    reading.quick = quick;
    return reading;
}

// A part that adds nothing to the sheet (relationships, the workbook part) through a handler
// from `make_handler`: the quick scanner first and, where it gives up, expat from the part's
// start through a new handler. The handler that read the part, for what it found.
template <class MakeHandler>
auto read_small_part(const PartReading& reading, MakeHandler make_handler) {
    if (reading.quick) {
        auto handler = make_handler();
        if (scan_part(reading, handler)) return handler;
    }
    package::PartStream part = reading.open();
    auto handler = make_handler();
    read_with_expat(part, handler, reading.namespaces);
    return handler;
}

}  // namespace velquor::cards::xml
