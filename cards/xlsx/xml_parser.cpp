#include "cards/xlsx/xml_parser.h"

#include <expat.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "cards/sheet.h"

namespace velquor::cards::xlsx {
namespace {

// Between namespace URI and local name in expat's names; a URI cannot hold a blank.
constexpr char kSeparator = ' ';
constexpr std::size_t kChunkBytes = 64 * 1024;

// expat keeps one record per open element and takes a start tag whole, all its attributes
// at once, spending far more per byte on attributes than on anything else: a few kilobytes
// of deflated XML could otherwise make it allocate gigabytes or work for minutes. No
// SpreadsheetML part nests more than a few dozen deep, or holds an element with more than a
// few dozen attributes or a tag of more than kilobytes.
constexpr std::size_t kMaxElementDepth = 1024;
constexpr int kMaxAttributes = 512;
constexpr std::uint64_t kMaxTokenBytes = std::uint64_t{4} << 20;
// Namespace declarations are not attributes, and expat does not count them as such: a writer
// may declare every namespace it knows on one element. expat keeps each one (its prefix and
// URI) until its element ends, so they have a limit of their own on each element, and their
// bytes in scope at once are bounded (kMaxNamespaceBytesInScope).
constexpr int kMaxNamespaceDeclarations = 8192;

struct KnownNamespace {
    std::string_view uri;
    Namespace ns;
};

// The most frequent first: nearly every name of a worksheet is in the transitional main one.
constexpr KnownNamespace kKnownNamespaces[] = {
    {"http://schemas.openxmlformats.org/spreadsheetml/2006/main", Namespace::Spreadsheet},
    {"http://purl.oclc.org/ooxml/spreadsheetml/main", Namespace::Spreadsheet},
    {"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
     Namespace::OfficeRelationships},
    {"http://purl.oclc.org/ooxml/officeDocument/relationships", Namespace::OfficeRelationships},
    {"http://schemas.openxmlformats.org/package/2006/relationships",
     Namespace::PackageRelationships},
    {"http://www.w3.org/XML/1998/namespace", Namespace::Xml},
};

struct ParseState {
    XML_Parser parser;
    XmlHandler* handler;
    std::exception_ptr error;
    std::vector<ElementCode> open_elements;
    std::uint64_t events = 0;      // callbacks so far: tells whether a chunk made progress
    int pending_declarations = 0;  // namespaces declared on the element about to start
    std::vector<std::uint32_t> declaration_bytes;  // of each declaration in scope
    std::uint64_t namespace_bytes = 0;             // their sum
    std::vector<XmlAttribute> attributes;          // of the element being started

    void fail(std::exception_ptr e) {
        if (!error) error = std::move(e);
        XML_StopParser(parser, XML_FALSE);
    }
};

// Exceptions must not unwind through expat's C frames: each callback catches and stops.
void XMLCALL on_start(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto* state = static_cast<ParseState*>(data);
    ++state->events;
    if (state->open_elements.size() >= kMaxElementDepth) {
        state->fail(std::make_exception_ptr(
            CardError("elements nested more than " + std::to_string(kMaxElementDepth) + " deep")));
        return;
    }
    const int declarations = state->pending_declarations;
    state->pending_declarations = 0;
    if (XML_GetSpecifiedAttributeCount(state->parser) / 2 > kMaxAttributes) {
        state->fail(std::make_exception_ptr(CardError(
            "an element with more than " + std::to_string(kMaxAttributes) + " attributes")));
        return;
    }
    if (declarations > kMaxNamespaceDeclarations) {
        state->fail(std::make_exception_ptr(CardError("an element with more than " +
                                                      std::to_string(kMaxNamespaceDeclarations) +
                                                      " namespace declarations")));
        return;
    }
    state->open_elements.push_back(0);
    state->attributes.clear();
    for (const XML_Char** pair = attributes; *pair != nullptr; pair += 2)
        state->attributes.push_back({pair[0], pair[1]});
    try {
        state->open_elements.back() =
            state->handler->on_start(split_xml_name(name), XmlAttributes(state->attributes)) &
            static_cast<ElementCode>(~kPlainBody);
    } catch (...) {
        state->fail(std::current_exception());
    }
}

void XMLCALL on_end(void* data, const XML_Char*) {
    auto* state = static_cast<ParseState*>(data);
    ++state->events;
    if (state->open_elements.empty()) return;  // only after a failure
    const ElementCode element = state->open_elements.back();
    state->open_elements.pop_back();
    try {
        state->handler->on_end(element);
    } catch (...) {
        state->fail(std::current_exception());
    }
}

void XMLCALL on_text(void* data, const XML_Char* text, int length) {
    auto* state = static_cast<ParseState*>(data);
    ++state->events;
    try {
        state->handler->on_text(std::string_view(text, static_cast<std::size_t>(length)));
    } catch (...) {
        state->fail(std::current_exception());
    }
}

void XMLCALL on_namespace_start(void* data, const XML_Char* prefix, const XML_Char* uri) {
    auto* state = static_cast<ParseState*>(data);
    ++state->events;
    ++state->pending_declarations;
    const std::size_t bytes = (prefix ? std::strlen(prefix) : 0) + (uri ? std::strlen(uri) : 0);
    state->declaration_bytes.push_back(static_cast<std::uint32_t>(bytes));
    state->namespace_bytes += bytes;
    if (state->namespace_bytes > kMaxNamespaceBytesInScope) {
        state->fail(std::make_exception_ptr(
            CardError("more than " + std::to_string(kMaxNamespaceBytesInScope >> 20) +
                      " MiB of namespace declarations in scope at once")));
    }
}

// Declarations end with their element, all of it at once, so which of them ends first does not
// matter to the sum.
void XMLCALL on_namespace_end(void* data, const XML_Char*) {
    auto* state = static_cast<ParseState*>(data);
    if (state->declaration_bytes.empty()) return;
    state->namespace_bytes -= state->declaration_bytes.back();
    state->declaration_bytes.pop_back();
}

// A DOCTYPE is the only door to entity declarations (billion laughs) and external entities;
// no OOXML part has one.
void XMLCALL on_doctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    auto* state = static_cast<ParseState*>(data);
    state->fail(std::make_exception_ptr(CardError("a DOCTYPE is not allowed")));
}

void XMLCALL on_entity_declaration(void* data, const XML_Char*, int, const XML_Char*, int,
                                   const XML_Char*, const XML_Char*, const XML_Char*,
                                   const XML_Char*) {
    auto* state = static_cast<ParseState*>(data);
    state->fail(std::make_exception_ptr(CardError("entity declarations are not allowed")));
}

struct ParserDeleter {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

}  // namespace

XmlName split_xml_name(std::string_view full) {
    for (const KnownNamespace& known : kKnownNamespaces) {
        const std::size_t length = known.uri.size();
        if (full.size() > length && full[length] == kSeparator &&
            std::memcmp(full.data(), known.uri.data(), length) == 0)
            return {known.ns, full.substr(length + 1)};
    }
    const std::size_t separator = full.rfind(kSeparator);
    if (separator == std::string_view::npos) return {Namespace::None, full};
    return {Namespace::Other, full.substr(separator + 1)};
}

std::optional<std::string_view> XmlAttributes::find(Namespace ns, std::string_view local) const {
    for (const XmlAttribute& attribute : list_) {
        const XmlName name = split_xml_name(attribute.name);
        if (name.ns == ns && name.local == local) return attribute.value;
    }
    return std::nullopt;
}

void XmlHandler::on_plain_body(PlainBody shape, Namespace ns, bool preserve,
                               std::string_view text) {
    static constexpr XmlAttribute kPreserve[] = {
        {"http://www.w3.org/XML/1998/namespace space", "preserve"}};
    std::array<std::string_view, 2> chain;
    std::size_t depth = 0;
    if (shape == PlainBody::Value) {
        chain[depth++] = "v";
    } else {
        if (shape == PlainBody::InlineString) chain[depth++] = "is";
        chain[depth++] = "t";
    }
    std::array<ElementCode, 2> codes;
    for (std::size_t i = 0; i < depth; ++i) {
        const bool innermost = i + 1 == depth;
        const XmlAttributes attributes(preserve && innermost ? std::span(kPreserve)
                                                             : std::span<const XmlAttribute>());
        codes[i] =
            on_start(XmlName{ns, chain[i]}, attributes) & static_cast<ElementCode>(~kPlainBody);
    }
    if (!text.empty()) on_text(text);
    for (std::size_t i = depth; i-- > 0;) on_end(codes[i]);
}

void parse_xml_part(PartStream& part, XmlHandler& handler) {
    const std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(
        XML_ParserCreateNS(nullptr, kSeparator));
    if (!parser) throw CardError("out of memory creating an XML parser");
    ParseState state{parser.get(), &handler, nullptr, {}, 0, 0, {}, 0, {}};
    XML_SetUserData(parser.get(), &state);
    XML_SetElementHandler(parser.get(), on_start, on_end);
    XML_SetCharacterDataHandler(parser.get(), on_text);
    XML_SetNamespaceDeclHandler(parser.get(), on_namespace_start, on_namespace_end);
    XML_SetStartDoctypeDeclHandler(parser.get(), on_doctype);
    XML_SetEntityDeclHandler(parser.get(), on_entity_declaration);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);

    auto context = [&] {
        return "part \"" + quoted_value(part.part_name()) + "\" (line " +
               std::to_string(XML_GetCurrentLineNumber(parser.get())) + ")";
    };
    // Bytes fed since the last chunk that gave an event: about the size of the token expat is
    // holding back (text comes out as it arrives, so only a tag or a comment can grow here).
    std::uint64_t stalled_bytes = 0;
    for (;;) {
        void* buffer = XML_GetBuffer(parser.get(), static_cast<int>(kChunkBytes));
        if (buffer == nullptr) throw CardError("out of memory reading " + context());
        const std::size_t got = part.read(buffer, kChunkBytes);
        const std::uint64_t events_before = state.events;
        const bool last = got == 0;
        const XML_Status status = XML_ParseBuffer(parser.get(), static_cast<int>(got), last);
        if (status != XML_STATUS_OK || state.error) {
            if (state.error) {
                try {
                    std::rethrow_exception(state.error);
                } catch (const CardError& e) {
                    throw CardError(e, context() + ": " + e.what());
                }
            }
            throw CardError(context() + " is not well-formed XML: " +
                            XML_ErrorString(XML_GetErrorCode(parser.get())));
        }
        if (last) return;
        stalled_bytes = state.events == events_before ? stalled_bytes + got : 0;
        if (stalled_bytes > kMaxTokenBytes) {
            throw CardError(context() + ": more than " + std::to_string(kMaxTokenBytes >> 20) +
                            " MiB of XML without an element or text (an oversized tag?)");
        }
    }
}

}  // namespace velquor::cards::xlsx
