// What the readers of an XML part hand a handler: element starts with their names and
// attributes already split into namespace and local name, character data, element ends. Both
// readers (expat_reader and the quick xml_scanner) give the same events, within the limits here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace velquor::cards::xml {

// ---- limits every reader keeps ----

// Bytes taken from a part at a time.
inline constexpr std::size_t kXmlChunkBytes = 64 * 1024;

// No part of a workbook nests more than a few dozen deep, or holds an element with more than a
// few dozen attributes or a tag of more than kilobytes; expat keeps one record per open element
// and takes a start tag whole, so a few kilobytes of deflated XML could otherwise make it
// allocate gigabytes or work for minutes.
inline constexpr std::size_t kMaxElementDepth = 1024;
inline constexpr std::size_t kMaxAttributes = 512;
inline constexpr std::uint64_t kMaxTokenBytes = std::uint64_t{4} << 20;

// Namespace declarations are not attributes, and expat does not count them as such: a writer
// may declare every namespace it knows on one element. expat keeps each one (its prefix and
// URI) until its element ends, so they have a limit of their own on each element, and their
// bytes in scope at once are bounded. A part declares a handful of some 60 bytes each.
inline constexpr std::size_t kMaxNamespaceDeclarations = 8192;
inline constexpr std::uint64_t kMaxNamespaceBytesInScope = std::uint64_t{1} << 20;

// The two namespaces XML reserves for itself.
inline constexpr std::string_view kXmlNamespaceUri = "http://www.w3.org/XML/1998/namespace";
inline constexpr std::string_view kXmlnsNamespaceUri = "http://www.w3.org/2000/xmlns/";

// ---- names ----

// A namespace as the readers name it: one of the three every reading knows, or one of the
// format's own, numbered by the format from kFirstFormatNamespace on.
enum class Namespace : std::uint8_t {
    None,   // no namespace (most attributes)
    Xml,    // xml:space
    Other,  // a namespace the format does not read
};
inline constexpr std::uint8_t kFirstFormatNamespace = 3;

// A namespace URI that a format reads, and the number it gives it.
struct KnownNamespace {
    std::string_view uri;
    Namespace ns;
};
// The namespaces of a format, handed by the format to each reading of its parts.
using KnownNamespaces = std::span<const KnownNamespace>;

// The namespace a declared URI names; the empty URI is no namespace.
inline Namespace namespace_of_uri(std::string_view uri, KnownNamespaces known) {
    if (uri.empty()) return Namespace::None;
    for (const KnownNamespace& k : known)
        if (uri == k.uri) return k.ns;
    if (uri == kXmlNamespaceUri) return Namespace::Xml;
    return Namespace::Other;
}

struct XmlName {
    Namespace ns = Namespace::None;
    std::string_view local;

    bool is(Namespace n, std::string_view l) const { return ns == n && local == l; }
    bool operator==(const XmlName&) const = default;
};

// One attribute of a start tag, its value with references decoded and blanks normalised.
struct XmlAttribute {
    XmlName name;
    std::string_view value;
};

class XmlAttributes {
  public:
    explicit XmlAttributes(std::span<const XmlAttribute> list) : list_(list) {}
    std::optional<std::string_view> find(Namespace ns, std::string_view local) const {
        for (const XmlAttribute& attribute : list_)
            if (attribute.name.ns == ns && attribute.name.local == local) return attribute.value;
        return std::nullopt;
    }
    // An attribute in no namespace, as most are.
    std::optional<std::string_view> unqualified(std::string_view local) const {
        return find(Namespace::None, local);
    }
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

  private:
    std::span<const XmlAttribute> list_;
};

// ---- the handler ----

// What a handler makes of an element, chosen by the handler at its start and handed back at
// its end, so that no end tag's name needs reading again.
using ElementCode = std::uint8_t;

// Receives the events of one part. May throw CardError: the reader stops, and expat's reading
// reports the error with where in the part it stood. Handlers that the quick scanner serves
// are final classes with their members in view, so that its calls go straight to them.
class XmlHandler {
  public:
    virtual ~XmlHandler() = default;
    virtual ElementCode on_start(const XmlName& name, const XmlAttributes& attributes) = 0;
    virtual void on_end(ElementCode element) = 0;
    // Character data, CDATA sections included, in pieces of any size.
    virtual void on_text(std::string_view text) = 0;
};

}  // namespace velquor::cards::xml
