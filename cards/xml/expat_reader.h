// expat's reading of one XML part, the reading of record: namespace-aware, with the
// hostile-input guards every part needs (no DOCTYPE, so no entity declarations and no external
// entities; bounded depth, attributes, tags and namespace declarations).
#pragma once

#include "cards/package/zip_package.h"
#include "cards/xml/xml_events.h"

namespace velquor::cards::xml {

// Streams the part through `handler`, names in the `namespaces` of the part's format. UTF-8 and
// UTF-16 parts (with a BOM or an encoding declaration) are both read; handlers always see
// UTF-8. Throws CardError, the handler's own errors with the part's name and line.
void read_with_expat(package::PartStream& part, XmlHandler& handler, KnownNamespaces namespaces);

}  // namespace velquor::cards::xml
