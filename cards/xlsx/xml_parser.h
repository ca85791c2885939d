// Namespace-aware streaming of one XML part through expat, with the hostile-input guards every
// part needs: no DOCTYPE (so no entity declarations and no external entities), bounded input.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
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
XmlName split_xml_name(std::string_view name);

// One attribute of a start tag: its name in expat's form ("local" in no namespace, else
// "uri local"), its value with references decoded.
struct XmlAttribute {
    std::string_view name;
    std::string_view value;
};

class XmlAttributes {
  public:
    explicit XmlAttributes(std::span<const XmlAttribute> list) : list_(list) {}
    std::optional<std::string_view> find(Namespace ns, std::string_view local) const;
    // The value of an attribute in no namespace; the fast path for cells.
    std::optional<std::string_view> unqualified(std::string_view local) const {
        for (const XmlAttribute& attribute : list_)
            if (attribute.name == local) return attribute.value;
        return std::nullopt;
    }
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

  private:
    std::span<const XmlAttribute> list_;
};

// What a handler makes of an element, chosen by the handler at its start and handed back at
// its end, so that no end tag's name needs reading again.
using ElementCode = std::uint8_t;

// Added by a handler to the code it returns for an element whose content is mostly one of the
// plain shapes of a cell or a shared string: a value (<v>), an inline string (<is><t>) or a
// text (<t>), perhaps with xml:space="preserve". The quick scanner then reads those shapes at
// a fraction of the cost of a tag, handing over the same events. Both readers strip it: the code
// handed back at the element's end never carries it.
inline constexpr ElementCode kPlainBody = 0x80;

// The plain shapes of such content.
enum class PlainBody : std::uint8_t {
    Value,         // <v>text</v>
    InlineString,  // <is><t>text</t></is>
    Text,          // <t>text</t>
};

// Receives the events of one part. May throw CardError: the parse stops and the error
// surfaces from parse_xml_part.
class XmlHandler {
  public:
    virtual ~XmlHandler() = default;
    virtual ElementCode on_start(const XmlName& name, const XmlAttributes& attributes) = 0;
    virtual void on_end(ElementCode element) = 0;
    // Character data, CDATA sections included, in pieces of any size.
    virtual void on_text(std::string_view text) = 0;
    // The whole content of `element`, started with kPlainBody, in one of the plain shapes, in
    // the element's namespace, the innermost element with xml:space="preserve" where
    // `preserve`; `text` decoded. Must come to what the events of that content would: by
    // default it hands over exactly those. The element's own end follows as an on_end.
    virtual void on_plain_body(PlainBody shape, Namespace ns, bool preserve, std::string_view text);
};

// Streams the part through `handler`. UTF-8 and UTF-16 parts (with a BOM or an encoding
// declaration) are both read; handlers always see UTF-8. Throws CardError.
void parse_xml_part(PartStream& part, XmlHandler& handler);

}  // namespace velquor::cards::xlsx
