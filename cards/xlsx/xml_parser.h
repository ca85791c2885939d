// Namespace-aware streaming of one XML part through expat, with the hostile-input guards every
// part needs: no DOCTYPE (so no entity declarations and no external entities), bounded input.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "cards/xlsx/zip_package.h"

namespace velquor::cards::xlsx {

// The bytes of namespace declarations (prefixes and URIs) in scope at once that a part may
// hold. A part declares a handful of namespaces of some 60 bytes each.
inline constexpr std::uint64_t kMaxNamespaceBytesInScope = std::uint64_t{1} << 20;

// The namespaces the reader understands; transitional and strict OOXML count as one each.
enum class Namespace : std::uint8_t {
    None,                  // no namespace (most attributes)
    Spreadsheet,           // SpreadsheetML main
    OfficeRelationships,   // r:id and friends
    PackageRelationships,  // the .rels parts
    Xml,                   // xml:space
    Other,
};

struct XmlName {
    Namespace ns = Namespace::None;
    std::string_view local;

    bool is(Namespace n, std::string_view l) const { return ns == n && local == l; }
};

// Splits expat's "uri<separator>local" form.
XmlName split_xml_name(const char* name);

class XmlAttributes {
  public:
    explicit XmlAttributes(const char** pairs) : pairs_(pairs) {}
    std::optional<std::string_view> find(Namespace ns, std::string_view local) const;
    // The value of an attribute in no namespace, or nullptr; the fast path for cells.
    const char* unqualified(const char* local) const;
    // Name, value, name, value..., then null: names in expat's "uri local" form.
    const char** pairs() const { return pairs_; }

  private:
    const char** pairs_;
};

// What a handler makes of an element, chosen by the handler at its start and handed back at
// its end, so that no end tag's name needs reading again.
using ElementCode = std::uint8_t;

// Receives the events of one part. May throw CardError: the parse stops and the error
// surfaces from parse_xml_part.
class XmlHandler {
  public:
    virtual ~XmlHandler() = default;
    virtual ElementCode on_start(const XmlName& name, const XmlAttributes& attributes) = 0;
    virtual void on_end(ElementCode element) = 0;
    // Character data, CDATA sections included, in pieces of any size.
    virtual void on_text(std::string_view text) = 0;
};

// Streams the part through `handler`. UTF-8 and UTF-16 parts (with a BOM or an encoding
// declaration) are both read; handlers always see UTF-8. Throws CardError.
void parse_xml_part(PartStream& part, XmlHandler& handler);

}  // namespace velquor::cards::xlsx
