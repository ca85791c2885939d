#include "cards/xml/expat_reader.h"

#include <expat.h>

#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "cards/sheet/card_error.h"

namespace velquor::cards::xml {
namespace {

// Between namespace URI and local name in expat's names; a URI cannot hold a blank.
constexpr char kSeparator = ' ';

// expat's "uri<separator>local" form, or "local" in no namespace, split.
XmlName split_name(std::string_view full, KnownNamespaces namespaces) {
    const std::size_t separator = full.rfind(kSeparator);
    if (separator == std::string_view::npos) return {Namespace::None, full};
    return {namespace_of_uri(full.substr(0, separator), namespaces), full.substr(separator + 1)};
}

struct ParseState {
    XML_Parser parser;
    XmlHandler* handler;
    KnownNamespaces namespaces;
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
    if (static_cast<std::size_t>(XML_GetSpecifiedAttributeCount(state->parser) / 2) >
        kMaxAttributes) {
        state->fail(std::make_exception_ptr(CardError(
            "an element with more than " + std::to_string(kMaxAttributes) + " attributes")));
        return;
    }
    if (static_cast<std::size_t>(declarations) > kMaxNamespaceDeclarations) {
        state->fail(std::make_exception_ptr(CardError("an element with more than " +
                                                      std::to_string(kMaxNamespaceDeclarations) +
                                                      " namespace declarations")));
        return;
    }
    state->open_elements.push_back(0);
    state->attributes.clear();
    for (const XML_Char** pair = attributes; *pair != nullptr; pair += 2)
        state->attributes.push_back({split_name(pair[0], state->namespaces), pair[1]});
    try {
        state->open_elements.back() = state->handler->on_start(split_name(name, state->namespaces),
                                                               XmlAttributes(state->attributes));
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

void read_with_expat(package::PartStream& part, XmlHandler& handler, KnownNamespaces namespaces) {
    const std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(
        XML_ParserCreateNS(nullptr, kSeparator));
    if (!parser) throw CardError("out of memory creating an XML parser");
    ParseState state{parser.get(), &handler, namespaces, nullptr, {}, 0, 0, {}, 0, {}};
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
        void* buffer = XML_GetBuffer(parser.get(), static_cast<int>(kXmlChunkBytes));
        if (buffer == nullptr) throw CardError("out of memory reading " + context());
        const std::size_t got = part.read(buffer, kXmlChunkBytes);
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

}  // namespace velquor::cards::xml
