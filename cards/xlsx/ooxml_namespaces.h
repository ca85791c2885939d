// The namespaces the .xlsx reader reads, handed to every reading of its parts; transitional and
// strict OOXML count as one each.
#pragma once

#include "cards/xml/xml_events.h"

namespace velquor::cards::xlsx {

inline constexpr xml::Namespace kSpreadsheetMl{xml::kFirstFormatNamespace};
inline constexpr xml::Namespace kOfficeRelationships{xml::kFirstFormatNamespace + 1};   // r:id
inline constexpr xml::Namespace kPackageRelationships{xml::kFirstFormatNamespace + 2};  // .rels

// The most frequent first: nearly every name of a worksheet is in the transitional main one.
inline constexpr xml::KnownNamespace kOoxmlNamespaces[] = {
    {"http://schemas.openxmlformats.org/spreadsheetml/2006/main", kSpreadsheetMl},
    {"http://purl.oclc.org/ooxml/spreadsheetml/main", kSpreadsheetMl},
    {"http://schemas.openxmlformats.org/officeDocument/2006/relationships", kOfficeRelationships},
    {"http://purl.oclc.org/ooxml/officeDocument/relationships", kOfficeRelationships},
    {"http://schemas.openxmlformats.org/package/2006/relationships", kPackageRelationships},
};

}  // namespace velquor::cards::xlsx
