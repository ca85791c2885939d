#include "cards/xlsx/xml_scanner.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "cards/xlsx/xml_parser.h"
#include "core/text/hex_digits.h"
#include "core/text/unicode_chars.h"

namespace velquor::cards::xlsx {
namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;
// A tag longer than this, or a text that does not fit the stream buffer, goes to expat, which
// has its own limit for tags.
constexpr std::size_t kMaxTokenBytes = std::size_t{1} << 20;
// parse_xml_part refuses to nest deeper; expat then reports it in its own words.
constexpr std::size_t kMaxDepth = 1024;
// Far below parse_xml_part's limit; no element of a workbook part comes near it.
constexpr std::size_t kMaxAttributes = 32;

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

// Thrown inside the scanner at the first thing it leaves to expat; caught at its boundary.
struct GiveUp {};

[[noreturn]] void give_up() { throw GiveUp{}; }

// What a byte of text or of an attribute value asks for.
enum ByteClass : std::uint8_t {
    kPlain,
    kAmp,      // a reference
    kBracket,  // "]": "]]>" may not stand in text
    kLt,       // "<": never in an attribute value
    kSpace,    // tab or line feed: kept in text, a blank in an attribute value
    kHigh,     // the lead byte of a UTF-8 sequence, to be checked
    kBad,      // carriage return (expat normalises it) and the control characters XML forbids
};

constexpr std::array<std::uint8_t, 256> make_classes() {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c < 0x20; ++c) classes[c] = kBad;
    classes['\t'] = kSpace;
    classes['\n'] = kSpace;
    classes['&'] = kAmp;
    classes[']'] = kBracket;
    classes['<'] = kLt;
    for (int c = 0x80; c < 0x100; ++c) classes[c] = kHigh;
    return classes;
}
constexpr std::array<std::uint8_t, 256> kClasses = make_classes();

// The bytes of an attribute value the quick tag reader takes as they stand: plain bytes, but
// not ">" (the general reading ends a tag there) nor a quote.
constexpr std::array<bool, 256> make_quick_value_bytes() {
    std::array<bool, 256> bytes{};
    for (int c = 0; c < 256; ++c) bytes[c] = kClasses[c] == kPlain;
    bytes['>'] = false;
    bytes['"'] = false;
    bytes['\''] = false;
    return bytes;
}
constexpr std::array<bool, 256> kQuickValueBytes = make_quick_value_bytes();

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// ASCII name characters: 1 those that may start a name, 2 those that may only follow.
constexpr std::array<std::uint8_t, 256> make_name_classes() {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 'a'; c <= 'z'; ++c) classes[c] = 1;
    for (int c = 'A'; c <= 'Z'; ++c) classes[c] = 1;
    classes['_'] = 1;
    for (int c = '0'; c <= '9'; ++c) classes[c] = 2;
    classes['-'] = 2;
    classes['.'] = 2;
    return classes;
}
constexpr std::array<std::uint8_t, 256> kNameClasses = make_name_classes();

bool is_name_start(char c) { return kNameClasses[static_cast<unsigned char>(c)] == 1; }

bool is_name_char(char c) { return kNameClasses[static_cast<unsigned char>(c)] != 0; }

// The quoted value after an attribute's name: optional spaces, "=", optional spaces, then a
// value in single or double quotes. Leaves p after the closing quote; gives up on anything
// else, a ">" inside the value included (the tag ended at the first one).
std::string_view attribute_value(const char*& p, const char* end) {
    while (p < end && is_space(*p)) ++p;
    if (p == end || *p != '=') give_up();
    ++p;
    while (p < end && is_space(*p)) ++p;
    if (p == end || (*p != '"' && *p != '\'')) give_up();
    const char quote = *p++;
    const char* close =
        static_cast<const char*>(std::memchr(p, quote, static_cast<std::size_t>(end - p)));
    if (close == nullptr) give_up();
    const std::string_view value(p, static_cast<std::size_t>(close - p));
    p = close + 1;
    return value;
}

// The end of an ASCII qualified name (NCName, or NCName ":" NCName) at p; gives up on
// anything else, non-ASCII names included.
const char* name_end(const char* p, const char* end, std::size_t& colon) {
    colon = 0;
    const char* start = p;
    if (p == end || !is_name_start(*p)) give_up();
    for (++p; p < end; ++p) {
        if (is_name_char(*p)) continue;
        if (*p != ':') break;
        if (colon != 0 || p + 1 == end || !is_name_start(p[1])) give_up();
        colon = static_cast<std::size_t>(p - start);
    }
    if (p < end && static_cast<unsigned char>(*p) >= 0x80) give_up();
    return p;
}

// Past one well-formed UTF-8 sequence of a character XML allows, as expat reads them.
const char* utf8_end(const char* p, const char* end) {
    const auto byte = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(p[i]); };
    const auto follows = [&](std::ptrdiff_t i, unsigned lo, unsigned hi) {
        return i < end - p && byte(i) >= lo && byte(i) <= hi;
    };
    const unsigned lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF) {
        if (follows(1, 0x80, 0xBF)) return p + 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned lo = lead == 0xE0 ? 0xA0 : 0x80, hi = lead == 0xED ? 0x9F : 0xBF;
        if (follows(1, lo, hi) && follows(2, 0x80, 0xBF)) {
            if (lead == 0xEF && byte(1) == 0xBF && byte(2) >= 0xBE) give_up();  // U+FFFE, U+FFFF
            return p + 3;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned lo = lead == 0xF0 ? 0x90 : 0x80, hi = lead == 0xF4 ? 0x8F : 0xBF;
        if (follows(1, lo, hi) && follows(2, 0x80, 0xBF) && follows(3, 0x80, 0xBF)) return p + 4;
    }
    give_up();
}

bool is_xml_char(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Decodes the reference at p ("&..."), writing its character at out, which never takes more
// room than the reference itself. Only the five predefined entities and character references.
// Returns the byte after the ";" and moves out past the character.
const char* decode_reference(const char* p, const char* end, char*& out) {
    const char* semicolon = static_cast<const char*>(
        std::memchr(p, ';', static_cast<std::size_t>(std::min<std::ptrdiff_t>(end - p, 16))));
    if (semicolon == nullptr) give_up();
    const std::string_view name(p + 1, static_cast<std::size_t>(semicolon - p - 1));
    if (name == "lt") {
        *out++ = '<';
    } else if (name == "gt") {
        *out++ = '>';
    } else if (name == "amp") {
        *out++ = '&';
    } else if (name == "quot") {
        *out++ = '"';
    } else if (name == "apos") {
        *out++ = '\'';
    } else {
        if (name.size() < 2 || name[0] != '#') give_up();
        const bool hex = name[1] == 'x';
        std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) give_up();
        std::uint32_t c = 0;
        const int base = hex ? 16 : 10;
        for (const char d : digits) {
            const int value = hex_digit_value(d);  // a letter is beyond a decimal digit
            if (value < 0 || value >= base) give_up();
            c = c * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(value);
            if (c > 0x10FFFF) give_up();
        }
        if (!is_xml_char(c)) give_up();
        out += unicode::encode_utf8(out, c);  // "&#N;" takes at least 4 bytes, and so on
    }
    return semicolon + 1;
}

// Checks text or an attribute value [begin, end) and writes it at out as expat gives it:
// references decoded and, in an attribute value, tabs and line feeds turned into blanks.
// Never longer than the input. Returns the end of what it wrote.
char* decode_into(const char* p, const char* end, bool attribute, char* out) {
    while (p < end) {
        const char c = *p;
        switch (kClasses[static_cast<unsigned char>(c)]) {
            case kPlain:
                *out++ = c;
                ++p;
                break;
            case kHigh: {
                const char* next = utf8_end(p, end);
                while (p < next) *out++ = *p++;
                break;
            }
            case kBracket:
                if (!attribute && end - p >= 3 && p[1] == ']' && p[2] == '>') give_up();
                *out++ = c;
                ++p;
                break;
            case kSpace:
                *out++ = attribute ? ' ' : c;
                ++p;
                break;
            case kAmp:
                p = decode_reference(p, end, out);
                break;
            default:  // kLt, kBad
                give_up();
        }
    }
    return out;
}

// Text as the handler gets it: the bytes themselves where nothing needs decoding, else their
// decoded form in `scratch`.
std::string_view decode_text(const char* begin, const char* end, std::string& scratch) {
    const char* p = begin;
    while (p < end && kClasses[static_cast<unsigned char>(*p)] == kPlain) ++p;
    if (p == end) return {begin, static_cast<std::size_t>(end - begin)};
    const auto size = static_cast<std::size_t>(end - begin);
    if (scratch.size() < size) scratch.resize(size);
    char* out = scratch.data();
    std::memcpy(out, begin, static_cast<std::size_t>(p - begin));
    out = decode_into(p, end, false, out + (p - begin));
    return {scratch.data(), static_cast<std::size_t>(out - scratch.data())};
}

// A namespace URI as the scanner takes it: printable ASCII that no reference or blank changes,
// and neither of the reserved namespaces.
bool plain_uri(std::string_view uri) {
    for (const char c : uri)
        if (c <= ' ' || c > '~' || c == '&' || c == '<') return false;
    return uri != kXmlNamespace && uri != kXmlnsNamespace;
}

Namespace namespace_of(const std::string& uri) {
    if (uri.empty()) return Namespace::None;
    return split_xml_name((uri + " x").c_str()).ns;
}

// The plain bodies (see kPlainBody) with their tags for an element without prefix, "{}"
// standing where the element's prefix goes.
struct BodyShape {
    PlainBody shape;
    bool preserve;
    std::size_t depth;  // elements opened inside the element
    std::string_view opening;
    std::string_view closing;  // up to the element's own end tag, its name not included
};

constexpr std::array<BodyShape, 5> kBodyShapes{{
    {PlainBody::Value, false, 1, "<{}v>", "</{}v></"},
    {PlainBody::InlineString, false, 2, "<{}is><{}t>", "</{}t></{}is></"},
    {PlainBody::InlineString, true, 2, "<{}is><{}t xml:space=\"preserve\">", "</{}t></{}is></"},
    {PlainBody::Text, false, 1, "<{}t>", "</{}t></"},
    {PlainBody::Text, true, 1, "<{}t xml:space=\"preserve\">", "</{}t></"},
}};

// The tags of kBodyShapes for one prefix ("x:", or empty).
struct BodyTags {
    BodyTags() : BodyTags(std::string_view()) {}
    explicit BodyTags(std::string_view prefix_) : prefix(prefix_) {
        const auto with_prefix = [&](std::string_view pattern) {
            std::string tags;
            for (std::size_t at = 0;;) {
                const std::size_t hole = pattern.find("{}", at);
                tags.append(pattern.substr(at, hole - at));
                if (hole == std::string_view::npos) return tags;
                tags.append(prefix);
                at = hole + 2;
            }
        };
        for (std::size_t i = 0; i < kBodyShapes.size(); ++i) {
            opening[i] = with_prefix(kBodyShapes[i].opening);
            closing[i] = with_prefix(kBodyShapes[i].closing);
        }
    }
    std::string prefix;
    std::array<std::string, kBodyShapes.size()> opening, closing;
};

class Scanner {
  public:
    Scanner(const ByteReader* read, XmlHandler& handler) : read_(read), handler_(handler) {
        if (read_ != nullptr) buffer_.resize(2 * kChunkBytes);
    }

    void set_text(std::string_view text) {
        data_ = text.data();
        end_ = text.size();
        at_end_ = true;
    }

    void run() {
        if (read_ != nullptr) fill(3);
        prolog();
        for (;;) {
            const std::size_t lt = find('<', 0);
            if (lt == kNpos) {
                text(data_ + pos_, data_ + end_);
                if (!open_.empty() || !root_seen_) give_up();
                return;
            }
            if (lt > 0) text(data_ + pos_, data_ + pos_ + lt);
            pos_ += lt;
            if (!quick_tag()) {
                const std::size_t gt = find('>', 1);
                if (gt == kNpos || gt > kMaxTokenBytes) give_up();
                tag(data_ + pos_, data_ + pos_ + gt);
                pos_ += gt + 1;
            }
            if (plain_body_pending_) {
                plain_body_pending_ = false;
                plain_body();
            }
        }
    }

  private:
    static constexpr std::size_t kNpos = static_cast<std::size_t>(-1);

    struct Binding {
        std::string prefix;  // empty: the default namespace
        std::string uri;     // empty: no namespace (a default undeclared)
        Namespace ns;
        std::size_t depth;
    };

    struct Attribute {
        std::string_view name;
        std::size_t colon;  // where the prefix ends; 0: no prefix
        const char* value_begin;
        const char* value_end;
        const Binding* binding;  // the prefix's binding; null for no prefix or xml:
        bool declaration;
    };

    struct OpenElement {
        ElementCode code;
        std::size_t name_at;  // offset of its qualified name in open_names_
        Namespace ns;
    };

    // Reads more of the part, keeping the bytes from pos_ on; false at the end of the part.
    bool refill() {
        if (at_end_ || read_ == nullptr) return false;
        const std::size_t pending = end_ - pos_;
        if (pending > kMaxTokenBytes) give_up();
        if (pos_ > 0) {
            std::memmove(buffer_.data(), buffer_.data() + pos_, pending);
            pos_ = 0;
            end_ = pending;
        }
        if (buffer_.size() - end_ < kChunkBytes) buffer_.resize(end_ + kChunkBytes);
        std::size_t got = 0;
        try {
            got = (*read_)(buffer_.data() + end_, buffer_.size() - end_);
        } catch (...) {
            give_up();
        }
        data_ = buffer_.data();
        if (got == 0) {
            at_end_ = true;
            return false;
        }
        end_ += got;
        return true;
    }

    void fill(std::size_t bytes) {
        while (end_ - pos_ < bytes && refill()) {
        }
    }

    // The offset from pos_ of the first `c` at or after pos_ + from, reading on as needed;
    // kNpos when the part ends first.
    std::size_t find(char c, std::size_t from) {
        for (;;) {
            if (pos_ + from < end_) {
                const void* hit = std::memchr(data_ + pos_ + from, c, end_ - pos_ - from);
                if (hit != nullptr)
                    return static_cast<std::size_t>(static_cast<const char*>(hit) - data_) - pos_;
            }
            from = end_ - pos_;
            if (!refill()) return kNpos;
        }
    }

    std::string_view available() const { return {data_ + pos_, end_ - pos_}; }

    void prolog() {
        if (available().starts_with("\xEF\xBB\xBF")) pos_ += 3;
        fill(6);
        const std::string_view head = available();
        if (head.size() >= 6 && head.starts_with("<?xml") && is_space(head[5])) {
            const std::size_t gt = find('>', 0);
            if (gt == kNpos) give_up();
            xml_declaration(data_ + pos_ + 5, data_ + pos_ + gt);
            pos_ += gt + 1;
        }
    }

    // version="1.0", then perhaps encoding="UTF-8" and standalone="yes" or "no", up to "?" at end.
    static void xml_declaration(const char* p, const char* end) {
        if (end[-1] != '?') give_up();
        --end;
        const auto pseudo_attribute = [&](std::string_view& name, std::string_view& value) {
            const char* name_begin = p;
            while (p < end && is_name_char(*p)) ++p;
            name = std::string_view(name_begin, static_cast<std::size_t>(p - name_begin));
            value = attribute_value(p, end);
        };
        int stage = 0;  // 0: version next, 1: encoding or standalone, 2: standalone, 3: none
        for (;;) {
            const char* before_space = p;
            while (p < end && is_space(*p)) ++p;
            if (p == end) break;
            if (p == before_space) give_up();
            std::string_view name, value;
            pseudo_attribute(name, value);
            if (stage == 0 && name == "version" && value == "1.0") {
                stage = 1;
            } else if (stage == 1 && name == "encoding" && value.size() == 5 &&
                       (value[0] | 0x20) == 'u' && (value[1] | 0x20) == 't' &&
                       (value[2] | 0x20) == 'f' && value.substr(3) == "-8") {
                stage = 2;
            } else if ((stage == 1 || stage == 2) && name == "standalone" &&
                       (value == "yes" || value == "no")) {
                stage = 3;
            } else {
                give_up();
            }
        }
        if (stage == 0) give_up();
    }

    void text(const char* begin, const char* end) {
        if (begin == end) return;
        if (open_.empty()) {  // before or after the root element: white space only
            for (const char* p = begin; p < end; ++p)
                if (!is_space(*p)) give_up();
            return;
        }
        const std::string_view decoded = decode_text(begin, end, text_scratch_);
        try {
            handler_.on_text(decoded);
        } catch (...) {
            give_up();
        }
    }

    // The tag from "<" at begin to ">" at end.
    void tag(const char* begin, const char* end) {
        const char* p = begin + 1;
        if (*p == '/') {
            end_tag(p + 1, end);
        } else {
            start_tag(p, end);
        }
    }

    void end_tag(const char* p, const char* end) {
        if (open_.empty()) give_up();
        const OpenElement element = open_.back();
        // The open element's name was checked at its start: the same bytes must follow "</".
        const std::size_t length = open_names_.size() - element.name_at;
        if (static_cast<std::size_t>(end - p) < length ||
            std::memcmp(p, open_names_.data() + element.name_at, length) != 0)
            give_up();
        for (p += length; p < end && is_space(*p); ++p) {
        }
        if (p != end) give_up();
        close_element(element);
    }

    void close_element(const OpenElement& element) {
        open_.pop_back();
        open_names_.resize(element.name_at);
        if (!bindings_.empty() && bindings_.back().depth > open_.size()) {
            while (!bindings_.empty() && bindings_.back().depth > open_.size()) {
                binding_bytes_ -= bindings_.back().prefix.size() + bindings_.back().uri.size();
                bindings_.pop_back();
            }
            update_default_namespace();
        }
        try {
            handler_.on_end(element.code);
        } catch (...) {
            give_up();
        }
    }

    const Binding* find_binding(std::string_view prefix) const {
        for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it)
            if (it->prefix == prefix) return &*it;
        return nullptr;
    }

    void update_default_namespace() {
        const Binding* binding = find_binding({});
        default_namespace_ = binding == nullptr ? Namespace::None : binding->ns;
    }

    void start_tag(const char* p, const char* end) {
        if (open_.empty() && root_seen_) give_up();  // a second root element
        if (open_.size() >= kMaxDepth) give_up();
        std::size_t colon;
        const char* name_stop = name_end(p, end, colon);
        const std::string_view qname(p, static_cast<std::size_t>(name_stop - p));

        // The attributes, as they stand.
        attribute_count_ = 0;
        bool qualified = false;  // some attribute has a prefix or declares a namespace
        bool self_closing = false;
        p = name_stop;
        for (;;) {
            const char* before_space = p;
            while (p < end && is_space(*p)) ++p;
            if (p == end) break;
            if (*p == '/') {
                if (p + 1 != end) give_up();
                self_closing = true;
                break;
            }
            if (p == before_space || attribute_count_ == kMaxAttributes) give_up();
            Attribute& attribute = attributes_[attribute_count_];
            const char* attribute_name = p;
            p = name_end(p, end, attribute.colon);
            attribute.name =
                std::string_view(attribute_name, static_cast<std::size_t>(p - attribute_name));
            attribute.declaration = false;
            attribute.binding = nullptr;
            qualified = qualified || attribute.colon != 0 || attribute.name.starts_with("xmlns");
            const std::string_view value = attribute_value(p, end);
            attribute.value_begin = value.data();
            attribute.value_end = value.data() + value.size();
            for (std::size_t i = 0; i < attribute_count_; ++i)
                if (attributes_[i].name == attribute.name) give_up();
            ++attribute_count_;
        }

        XmlName element_name{default_namespace_, qname};
        if (qualified) declare_namespaces();
        if (colon != 0) {
            const Binding* binding = find_binding(qname.substr(0, colon));
            if (binding == nullptr) give_up();  // unbound, or xml: / xmlns:
            element_name = {binding->ns, qname.substr(colon + 1)};
        } else if (qualified) {
            element_name.ns = default_namespace_;
        }

        // The attributes as expat hands them over: "local" or "uri local", then the value.
        // Plain names and values are views of the tag itself; the others are written out,
        // where a value never grows in decoding and a name grows by its namespace's URI.
        std::size_t room = 0;
        for (std::size_t i = 0; i < attribute_count_; ++i)
            room +=
                attributes_[i].name.size() + attributes_[i].value_end - attributes_[i].value_begin;
        if (qualified) {
            for (const Binding& binding : bindings_)
                room += attribute_count_ * (binding.uri.size() + 1);
            room += attribute_count_ * (kXmlNamespace.size() + 1);
        }
        if (attribute_text_.size() < room) attribute_text_.resize(2 * room);
        char* out = attribute_text_.data();
        std::size_t count = 0;
        for (std::size_t i = 0; i < attribute_count_; ++i) {
            Attribute& attribute = attributes_[i];
            if (attribute.declaration) continue;
            XmlAttribute& given = given_[count++];
            if (attribute.colon != 0) {
                const char* name = out;
                const std::string_view uri = attribute_uri(i);
                std::memcpy(out, uri.data(), uri.size());
                out += uri.size();
                *out++ = ' ';
                const std::string_view local = attribute.name.substr(attribute.colon + 1);
                std::memcpy(out, local.data(), local.size());
                out += local.size();
                given.name = std::string_view(name, static_cast<std::size_t>(out - name));
            } else {
                given.name = attribute.name;
            }
            const char* plain_end = attribute.value_begin;
            while (plain_end < attribute.value_end &&
                   kClasses[static_cast<unsigned char>(*plain_end)] == kPlain)
                ++plain_end;
            if (plain_end == attribute.value_end) {
                given.value = std::string_view(
                    attribute.value_begin,
                    static_cast<std::size_t>(attribute.value_end - attribute.value_begin));
            } else {
                const char* value = out;
                out = decode_into(attribute.value_begin, attribute.value_end, true, out);
                given.value = std::string_view(value, static_cast<std::size_t>(out - value));
            }
        }

        open_element(element_name, qname, count, self_closing);
    }

    // Hands the start of an element, its attributes in given_[0, count), to the handler.
    void open_element(const XmlName& name, std::string_view qname, std::size_t count,
                      bool self_closing) {
        ElementCode code;
        try {
            code = handler_.on_start(name, XmlAttributes(std::span(given_.data(), count)));
        } catch (...) {
            give_up();
        }
        root_seen_ = true;
        const OpenElement element{static_cast<ElementCode>(code & ~kPlainBody), open_names_.size(),
                                  name.ns};
        open_names_.append(qname);
        open_.push_back(element);
        if (self_closing) {
            close_element(element);
        } else {
            plain_body_pending_ = (code & kPlainBody) != 0;
        }
    }

    // The tag at pos_ in the shape writers give nearly every tag, read in one pass: a start
    // tag whose attributes are unprefixed, declare no namespace, stand one blank apart and
    // hold values of plain bytes in double quotes; or an end tag written as "</name>". Moves
    // pos_ past it; false, having done nothing, for any other tag (or one not yet wholly read),
    // which the general reading then takes.
    bool quick_tag() {
        const char* const limit = data_ + end_;
        const char* p = data_ + pos_ + 1;
        if (p == limit) return false;
        if (*p == '/') {
            if (open_.empty()) return false;
            const OpenElement element = open_.back();
            const std::size_t length = open_names_.size() - element.name_at;
            ++p;
            if (static_cast<std::size_t>(limit - p) <= length || p[length] != '>' ||
                std::memcmp(p, open_names_.data() + element.name_at, length) != 0)
                return false;
            pos_ = static_cast<std::size_t>(p + length + 1 - data_);
            close_element(element);
            return true;
        }
        if ((open_.empty() && root_seen_) || open_.size() >= kMaxDepth) return false;

        const char* const name = p;
        if (!is_name_start(*p)) return false;
        std::size_t colon = 0;
        for (++p; p < limit; ++p) {
            if (is_name_char(*p)) continue;
            if (*p != ':' || colon != 0 || p + 1 == limit || !is_name_start(p[1])) break;
            colon = static_cast<std::size_t>(p - name);
        }
        const std::string_view qname(name, static_cast<std::size_t>(p - name));

        std::size_t count = 0;
        bool self_closing = false;
        for (;;) {
            if (p == limit) return false;
            if (*p == '>') break;
            if (*p == '/') {
                if (p + 1 == limit || p[1] != '>') return false;
                self_closing = true;
                ++p;
                break;
            }
            if (*p != ' ' || ++p == limit || !is_name_start(*p) || count == kMaxAttributes)
                return false;
            const char* const attribute_name = p;
            for (++p; p < limit && is_name_char(*p); ++p) {
            }
            if (limit - p < 2 || p[0] != '=' || p[1] != '"') return false;
            const std::string_view attribute(attribute_name,
                                             static_cast<std::size_t>(p - attribute_name));
            if (attribute.starts_with("xmlns")) return false;
            p += 2;
            const char* const value = p;
            const auto quick = [](char c) {
                return kQuickValueBytes[static_cast<unsigned char>(c)];
            };
            while (limit - p >= 4 && quick(p[0]) && quick(p[1]) && quick(p[2]) && quick(p[3]))
                p += 4;
            while (p < limit && quick(*p)) ++p;
            if (p == limit || *p != '"') return false;
            for (std::size_t i = 0; i < count; ++i)
                if (given_[i].name == attribute) return false;
            given_[count++] = {attribute,
                               std::string_view(value, static_cast<std::size_t>(p - value))};
            ++p;
        }

        // Past the bound for one tag, the general reading gives up.
        if (static_cast<std::size_t>(p - data_) - pos_ > kMaxTokenBytes) return false;
        XmlName element_name{default_namespace_, qname};
        if (colon != 0) {
            const Binding* binding = find_binding(qname.substr(0, colon));
            if (binding == nullptr) return false;
            element_name = {binding->ns, qname.substr(colon + 1)};
        }
        pos_ = static_cast<std::size_t>(p + 1 - data_);
        open_element(element_name, qname, count, self_closing);
        return true;
    }

    // Whether the bytes at pos_ + at are `expected`, reading on as needed; moves `at` past them.
    bool take(std::size_t& at, std::string_view expected) {
        if (end_ - pos_ - at < expected.size()) {
            fill(at + expected.size());
            if (end_ - pos_ - at < expected.size()) return false;
        }
        if (std::memcmp(data_ + pos_ + at, expected.data(), expected.size()) != 0) return false;
        at += expected.size();
        return true;
    }

    // The content of the element just started, at pos_, when it is one of the plain shapes
    // (see kPlainBody) with every name in the element's prefix and written without blanks:
    // the handler gets it through on_plain_body, then the element's end. Anything else is left
    // untouched for the tag-by-tag reading.
    void plain_body() {
        const OpenElement element = open_.back();
        const std::string_view qname(open_names_.data() + element.name_at,
                                     open_names_.size() - element.name_at);
        const std::size_t colon = qname.find(':');
        const std::string_view prefix =
            colon == std::string_view::npos ? std::string_view() : qname.substr(0, colon + 1);

        if (prefix != body_tags_.prefix) body_tags_ = BodyTags(prefix);
        // Which shape the start tags make, if any.
        std::size_t at = 0;
        std::size_t shape_index = 0;
        while (shape_index < body_tags_.opening.size() &&
               !take(at, body_tags_.opening[shape_index]))
            ++shape_index;
        if (shape_index == body_tags_.opening.size()) return;
        const BodyShape& body = kBodyShapes[shape_index];
        // expat refuses to nest deeper; the tag-by-tag reading then gives up.
        if (open_.size() + body.depth > kMaxDepth) return;
        const std::size_t text_begin = at;
        const std::size_t lt = find('<', at);
        if (lt == kNpos) return;
        at = lt;
        if (!take(at, body_tags_.closing[shape_index]) || !take(at, qname) || !take(at, ">"))
            return;
        const PlainBody shape = body.shape;
        const bool preserve = body.preserve;

        const std::string_view text =
            decode_text(data_ + pos_ + text_begin, data_ + pos_ + lt, text_scratch_);
        try {
            handler_.on_plain_body(shape, element.ns, preserve, text);
        } catch (...) {
            give_up();
        }
        pos_ += at;
        close_element(element);
    }

    // Takes the element's namespace declarations into the bindings: they hold for its own
    // names too.
    void declare_namespaces() {
        const std::size_t depth = open_.size() + 1;
        bool declared = false;
        for (std::size_t i = 0; i < attribute_count_; ++i) {
            Attribute& attribute = attributes_[i];
            const std::string_view name = attribute.name;
            const bool default_declaration = name == "xmlns";
            if (!default_declaration && !(attribute.colon == 5 && name.starts_with("xmlns:")))
                continue;
            attribute.declaration = true;
            const std::string_view uri(
                attribute.value_begin,
                static_cast<std::size_t>(attribute.value_end - attribute.value_begin));
            const std::string_view prefix =
                default_declaration ? std::string_view() : name.substr(6);
            if (!plain_uri(uri) || (!default_declaration && uri.empty()) || prefix == "xml" ||
                prefix == "xmlns")
                give_up();
            const std::string uri_text(uri);
            // Past the bound in scope, expat reads the part and refuses it in its own words.
            binding_bytes_ += prefix.size() + uri.size();
            if (binding_bytes_ > kMaxNamespaceBytesInScope) give_up();
            bindings_.push_back({std::string(prefix), uri_text, namespace_of(uri_text), depth});
            declared = true;
        }
        if (declared) update_default_namespace();

        // Prefixed attributes: bound prefixes, and two prefixes for one namespace must not
        // make two names for one attribute.
        for (std::size_t i = 0; i < attribute_count_; ++i) {
            Attribute& attribute = attributes_[i];
            if (attribute.declaration || attribute.colon == 0) continue;
            const std::string_view prefix = attribute.name.substr(0, attribute.colon);
            if (prefix != "xml") {
                attribute.binding = find_binding(prefix);
                if (attribute.binding == nullptr) give_up();
            }
            const std::string_view uri = attribute_uri(i);
            const std::string_view local = attribute.name.substr(attribute.colon + 1);
            for (std::size_t j = 0; j < i; ++j) {
                const Attribute& earlier = attributes_[j];
                if (earlier.declaration || earlier.colon == 0) continue;
                if (attribute_uri(j) == uri && earlier.name.substr(earlier.colon + 1) == local)
                    give_up();
            }
        }
    }

    std::string_view attribute_uri(std::size_t i) const {
        const Binding* binding = attributes_[i].binding;
        return binding == nullptr ? kXmlNamespace : std::string_view(binding->uri);
    }

    const ByteReader* read_;
    XmlHandler& handler_;
    std::vector<char> buffer_;
    const char* data_ = nullptr;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool at_end_ = false;
    bool root_seen_ = false;
    bool plain_body_pending_ = false;  // the element just started may hold a plain body
    BodyTags body_tags_;               // for the prefix of the last plain body

    std::vector<OpenElement> open_;
    std::string open_names_;  // the qualified names of the open elements, one after the other
    std::vector<Binding> bindings_;
    std::uint64_t binding_bytes_ = 0;  // prefixes and URIs of bindings_
    Namespace default_namespace_ = Namespace::None;
    std::array<Attribute, kMaxAttributes> attributes_;
    std::size_t attribute_count_ = 0;
    std::vector<char> attribute_text_;
    std::array<XmlAttribute, kMaxAttributes> given_;  // as the handler gets them
    std::string text_scratch_;
};

}  // namespace

bool scan_xml_part(const ByteReader& read, XmlHandler& handler) {
    try {
        Scanner scanner(&read, handler);
        scanner.run();
        return true;
    } catch (const GiveUp&) {
        return false;
    }
}

bool scan_xml_text(std::string_view text, XmlHandler& handler) {
    try {
        Scanner scanner(nullptr, handler);
        scanner.set_text(text);
        scanner.run();
        return true;
    } catch (const GiveUp&) {
        return false;
    }
}

}  // namespace velquor::cards::xlsx
