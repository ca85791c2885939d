// A quick reader for the XML that spreadsheet programs write, giving a handler the same events
// as parse_xml_part at a fraction of its cost. It knows only the plain shapes and leaves every
// other document to expat, whose rules stay the ones that hold.
#pragma once

#include <cstddef>
#include <functional>

#include "cards/xlsx/xml_parser.h"

namespace velquor::cards::xlsx {

// Where the scanner takes its bytes from: fills up to `capacity` bytes, 0 at the end. May throw;
// the scanner then gives up like on any other surprise.
using ByteReader = std::function<std::size_t(char* buffer, std::size_t capacity)>;

// Streams a part through `handler` when the whole part keeps to these shapes: UTF-8 (a BOM and
// an XML declaration of version 1.0, encoding UTF-8 and standalone allowed), elements with
// attributes and namespace declarations, text with the five predefined entities and character
// references, names in ASCII. Returns false at the first thing outside them (a DOCTYPE, a
// comment, a processing instruction, CDATA, another encoding, a carriage return, a reserved
// namespace, an oversized token, anything not well-formed), and when the handler or the reader
// throws. The handler has then seen a part of the events and is spent: the caller reads the
// part afresh with parse_xml_part, which accepts or rejects it by the full rules. A part that
// the scanner reads to its end, expat reads too, giving the handler the same events (text may
// come in other pieces, and the content of an element marked kPlainBody in one
// on_plain_body).
bool scan_xml_part(const ByteReader& read, XmlHandler& handler);

// The same over a part already whole in memory.
bool scan_xml_text(std::string_view text, XmlHandler& handler);

}  // namespace velquor::cards::xlsx
