// expat's reading of one XML part, the reading of record: namespace-aware, with the
// hostile-input guards every part needs (no DOCTYPE, so no entity declarations and no external
// entities; bounded depth, attributes, tags and namespace declarations).
#pragma once

#include "cards/xlsx/xml_events.h"
#include "cards/xlsx/zip_package.h"

namespace velquor::cards::xlsx {

// Streams the part through `handler`. UTF-8 and UTF-16 parts (with a BOM or an encoding
// declaration) are both read; handlers always see UTF-8. Throws CardError, the handler's own
// errors with the part's name and line.
void read_with_expat(PartStream& part, XmlHandler& handler);

}  // namespace velquor::cards::xlsx
