// A quick reader for the XML that spreadsheet programs write, giving a handler the same events
// as read_with_expat at a fraction of its cost. It knows only the plain shapes and leaves every
// other document to expat, whose rules stay the ones that hold.
//
// One tokenizer: every tag goes through one tag reader and every text through one text path, a
// start tag without attributes being only the reader's shortest case. The reader and the
// handler's members are inlined into each other in the handler's own file (scan_xml_text with
// the handler's final class); what runs once a part or on rare shapes lives in xml_scanner.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cards/xml/plain_runs.h"
#include "cards/xml/xml_events.h"

namespace velquor::cards::xml {

// Where the scanner takes its bytes from: fills up to `capacity` bytes, 0 at the end. May throw;
// the scanner then gives up like on any other surprise.
using ByteReader = std::function<std::size_t(char* buffer, std::size_t capacity)>;

namespace scanning {

// A tag longer than this, or a text that does not fit the stream buffer, goes to expat, which
// has its own limit for tags.
inline constexpr std::size_t kMaxScannedTokenBytes = std::size_t{1} << 20;
static_assert(kMaxScannedTokenBytes < kMaxTokenBytes);
// Far below expat's limit; no element of a workbook part comes near it.
inline constexpr std::size_t kMaxScannedAttributes = 32;
static_assert(kMaxScannedAttributes < kMaxAttributes);

// Thrown inside the scanner at the first thing it leaves to expat; caught at its boundary.
struct GiveUp {};
[[noreturn]] void give_up();

// Whether two names are the same bytes; names are short, and most differ in their first byte.
inline bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.empty() || (a[0] == b[0] && a == b));
}

// The scanner's state and everything in it that is not on the way of every tag.
class ScannerCore {
  protected:
    static constexpr std::size_t kNpos = static_cast<std::size_t>(-1);

    struct Binding {
        std::string prefix;  // empty: the default namespace
        std::string uri;     // empty: no namespace (a default undeclared)
        Namespace ns;
        std::size_t depth;  // of the element that declared it
    };

    struct OpenElement {
        const char* name;  // its qualified name, in the part (or kept_names_ once read past)
        std::uint32_t length;
        ElementCode code;
    };

    // Reads `text` whole (`read` null) or streams from `read`, names in `namespaces`.
    ScannerCore(const ByteReader* read, std::string_view text, KnownNamespaces namespaces);

    // Reads more of the part, keeping the bytes from pos_ on; false at the end of the part.
    bool refill();
    void fill(std::size_t bytes) {
        while (end_ - pos_ < bytes && refill()) {
        }
    }
    // The offset from pos_ of the first `c` at or after pos_ + from, reading on as needed;
    // kNpos when the part ends first.
    std::size_t find(char c, std::size_t from);

    // The byte-order mark and the XML declaration, if any.
    void prolog();

    // Text checked and decoded.
    std::string_view decode_text(const char* begin, const char* end);
    // Outside the root element: white space alone.
    static void check_blank(std::string_view text);

    // For a start tag of `count` attributes in given_: decodes the values marked in `decode`
    // and, where `qualified`, takes the namespace declarations into the bindings and gives each
    // attribute its namespace. Returns the number of attributes the handler gets.
    std::size_t finish_attributes(std::size_t count, std::uint32_t decode, bool qualified);

    const Binding* find_binding(std::string_view prefix) const {
        for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it)
            if (it->prefix == prefix) return &*it;
        return nullptr;
    }
    // The bindings of elements no longer open end.
    void unbind();

    const ByteReader* read_;
    KnownNamespaces namespaces_;
    std::vector<char> buffer_;
    const char* data_ = nullptr;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool at_end_ = false;
    bool root_seen_ = false;
    // Just past the last "<" and the last ">" of the bytes at hand; data_ where there is none.
    const char* lt_stop_ = nullptr;
    const char* gt_stop_ = nullptr;

    std::vector<OpenElement> open_;
    std::size_t kept_ = 0;    // open_[0, kept_) have their names in kept_names_
    std::string kept_names_;  // names of open elements read past while streaming
    std::vector<Binding> bindings_;
    std::uint64_t binding_bytes_ = 0;  // prefixes and URIs of bindings_
    Namespace default_namespace_ = Namespace::None;

    // The attributes of the tag being read: as the handler gets them, and where each one's
    // prefix ends (0: none).
    std::array<XmlAttribute, kMaxScannedAttributes> given_;
    std::array<std::uint32_t, kMaxScannedAttributes> colons_;
    std::string attribute_text_;  // decoded values
    std::string text_scratch_;    // decoded text

  private:
    void update_default_namespace();
    void keep_open_names();
    void find_stops(std::size_t from, std::size_t lt_stop, std::size_t gt_stop);
};

template <class Handler>
class Scanner : ScannerCore {
  public:
    Scanner(const ByteReader* read, std::string_view text, KnownNamespaces namespaces,
            Handler& handler)
        : ScannerCore(read, text, namespaces), handler_(handler) {}

    // Token by token from a cursor. A tag is read only below the last ">" at hand and a text
    // only below the last "<": every scan of either stops at the first such byte, so no scan
    // needs to watch the end of the bytes.
    void run() {
        prolog();
        const char* p = data_ + pos_;
        for (;;) {
            if (p >= lt_stop_) {
                p = read_on(p);
                if (p == nullptr) return;
            } else if (*p != '<') {
                p = text(p);
            } else if (p >= gt_stop_) {
                p = read_on(p);
                if (p == nullptr) give_up();  // a tag the part leaves open
            } else if (p[1] == '/') {
                p = end_tag(p + 2);
            } else {
                p = start_tag(p + 1);
            }
        }
    }

  private:
    // More of the part where it streams, the cursor kept; null at its end, the rest checked.
    const char* read_on(const char* p) {
        pos_ = static_cast<std::size_t>(p - data_);
        if (refill()) return data_ + pos_;
        check_blank(std::string_view(data_ + pos_, end_ - pos_));
        if (!open_.empty() || !root_seen_) give_up();
        return nullptr;
    }

    // The end of the ASCII qualified name (NCName, or NCName ":" NCName) at p; gives up on
    // anything else. `colon` is where the prefix ends, 0 for none. A non-ASCII name character
    // needs no check of its own: no byte that may follow a name is one.
    static const char* name_end(const char* p, std::uint32_t& colon) {
        colon = 0;
        if (!has(*p, kNameStart)) give_up();
        const char* const begin = p;
        while (has(*++p, kNameChar)) {
        }
        if (*p == ':') {
            if (!has(p[1], kNameStart)) give_up();
            colon = static_cast<std::uint32_t>(p - begin);
            for (++p; has(*++p, kNameChar);) {
            }
            if (*p == ':') give_up();
        }
        return p;
    }

    static const char* skip_spaces(const char* p) {
        while (has(*p, kSpace)) ++p;
        return p;
    }

    // After "<": the name, the attributes, ">" or "/>".
    const char* start_tag(const char* p) {
        const char* const tag_begin = p - 1;
        if ((open_.empty() && root_seen_) || open_.size() >= kMaxElementDepth) give_up();
        std::uint32_t colon;
        const char* const qname_begin = p;
        p = name_end(p, colon);
        const std::string_view qname(qname_begin, static_cast<std::size_t>(p - qname_begin));

        std::size_t count = 0;
        std::uint32_t decode = 0;  // bit i: attribute i's value needs decoding
        bool qualified = false;    // some attribute has a prefix or declares a namespace
        bool self_closing = false;
        for (;;) {
            if (*p == '>') break;
            if (*p == '/') {
                if (p[1] != '>') give_up();
                self_closing = true;
                ++p;
                break;
            }
            if (!has(*p, kSpace)) give_up();  // attributes stand apart
            p = skip_spaces(p + 1);
            if (*p == '>' || *p == '/') continue;

            if (count == kMaxScannedAttributes) give_up();
            const char* const name_begin = p;
            p = name_end(p, colons_[count]);
            const std::string_view name(name_begin, static_cast<std::size_t>(p - name_begin));
            qualified =
                qualified || colons_[count] != 0 || (name[0] == 'x' && name.starts_with("xmlns"));
            p = skip_spaces(p);
            if (*p != '=') give_up();
            p = skip_spaces(p + 1);
            const char quote = *p;
            if (quote != '"' && quote != '\'') give_up();
            const char* const value = ++p;
            for (;;) {
                p = skip_plain_value(p, gt_stop_);
                if (*p == quote) break;
                if (*p == '<' || *p == '>') give_up();  // the tag ends at the first ">"
                if (*p != '"' && *p != '\'') decode |= std::uint32_t{1} << count;
                ++p;
            }
            for (std::size_t i = 0; i < count; ++i)
                if (same_name(given_[i].name.local, name)) give_up();
            given_[count++] = {{Namespace::None, name},
                               std::string_view(value, static_cast<std::size_t>(p - value))};
            ++p;
        }
        const char* const tag_end = p + 1;
        if (static_cast<std::size_t>(tag_end - tag_begin) > kMaxScannedTokenBytes) give_up();

        if (decode != 0 || qualified) count = finish_attributes(count, decode, qualified);
        XmlName element{default_namespace_, qname};
        if (colon != 0) {
            const Binding* binding = find_binding(qname.substr(0, colon));
            if (binding == nullptr) give_up();  // unbound, or xml: / xmlns:
            element = {binding->ns, qname.substr(colon + 1)};
        }
        root_seen_ = true;
        const ElementCode code =
            handler_.on_start(element, XmlAttributes(std::span(given_.data(), count)));
        if (self_closing) {
            if (!bindings_.empty() && bindings_.back().depth > open_.size()) unbind();
            handler_.on_end(code);
        } else {
            open_.push_back({qname.data(), static_cast<std::uint32_t>(qname.size()), code});
        }
        return tag_end;
    }

    // After "</": the open element's name (checked at its start), blanks, ">".
    const char* end_tag(const char* p) {
        if (open_.empty()) give_up();
        const OpenElement element = open_.back();
        for (std::uint32_t i = 0; i < element.length; ++i)
            if (p[i] != element.name[i]) give_up();
        p = skip_spaces(p + element.length);
        if (*p != '>') give_up();
        open_.pop_back();
        if (kept_ > open_.size()) kept_ = open_.size();
        if (!bindings_.empty() && bindings_.back().depth > open_.size()) unbind();
        handler_.on_end(element.code);
        return p + 1;
    }

    // The text at p, up to the next "<".
    const char* text(const char* const begin) {
        const char* const p = skip_plain_text(begin, lt_stop_);
        if (*p == '<') {
            const std::string_view text(begin, static_cast<std::size_t>(p - begin));
            if (open_.empty()) {
                check_blank(text);
            } else {
                handler_.on_text(text);
            }
            return p;
        }
        // Something to check or decode, so never blank: the whole text takes the long way.
        if (open_.empty()) give_up();
        const auto* lt =
            static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(lt_stop_ - p)));
        handler_.on_text(decode_text(begin, lt));
        return lt;
    }

    Handler& handler_;
};

}  // namespace scanning

// Streams a part through `handler` when the whole part keeps to these shapes: UTF-8 (a BOM and
// an XML declaration of version 1.0, encoding UTF-8 and standalone allowed), elements with
// attributes and namespace declarations, text with the five predefined entities and character
// references, names in ASCII, namespaces named by `namespaces`. Returns false at the first thing
// outside them (a DOCTYPE, a comment, a processing instruction, CDATA, another encoding, a carriage
// return, a reserved namespace, an oversized token, anything not well-formed), and when the handler
// or the reader throws. The handler has then seen a part of the events and is spent: the caller
// reads the part afresh with read_with_expat, which accepts or rejects it by the full rules. A part
// that the scanner reads to its end, expat reads too, giving the handler the same events (text may
// come in other pieces).
template <class Handler>
bool scan_xml_part(const ByteReader& read, KnownNamespaces namespaces, Handler& handler) {
    try {
        scanning::Scanner<Handler>(&read, {}, namespaces, handler).run();
        return true;
    } catch (...) {
        return false;
    }
}

// The same over a part already whole in memory, which must stay there until the scan ends.
template <class Handler>
bool scan_xml_text(std::string_view text, KnownNamespaces namespaces, Handler& handler) {
    try {
        scanning::Scanner<Handler>(nullptr, text, namespaces, handler).run();
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace velquor::cards::xml
