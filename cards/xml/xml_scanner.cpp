// The scanner's parts that run once a part, once a refill, or on the rarer shapes: the prolog,
// references and UTF-8 in text and values, namespace declarations and prefixed attributes.
#include "cards/xml/xml_scanner.h"

#include <algorithm>

#include "core/text/hex_digits.h"
#include "core/text/unicode_chars.h"

namespace velquor::cards::xml::scanning {
namespace {

bool is_space(char c) { return has(c, kSpace); }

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

// Checks text or an attribute value [p, end) and writes it at out as expat gives it:
// references decoded and, in an attribute value, tabs and line feeds turned into blanks.
// Never longer than the input. Returns the end of what it wrote.
char* decode_into(const char* p, const char* end, bool attribute, char* out) {
    const CharFlag plain = attribute ? kValuePlain : kTextPlain;
    while (p < end) {
        const char c = *p;
        if (has(c, plain) || (attribute && (c == '"' || c == '\''))) {
            *out++ = c;
            ++p;
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            const char* next = utf8_end(p, end);
            while (p < next) *out++ = *p++;
        } else if (c == '&') {
            p = decode_reference(p, end, out);
        } else if (c == ']') {  // only in text: "]]>" may not stand there
            if (end - p >= 3 && p[1] == ']' && p[2] == '>') give_up();
            *out++ = c;
            ++p;
        } else if (attribute && (c == '\t' || c == '\n')) {
            *out++ = ' ';
            ++p;
        } else {  // "<", and CR and the control characters XML forbids (expat normalises CR)
            give_up();
        }
    }
    return out;
}

// The quoted value after a pseudo-attribute's name: optional spaces, "=", optional spaces, then
// a value in single or double quotes. Leaves p after the closing quote.
std::string_view declaration_value(const char*& p, const char* end) {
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

// version="1.0", then perhaps encoding="UTF-8" and standalone="yes" or "no", up to "?" at end.
void xml_declaration(const char* p, const char* end) {
    if (end[-1] != '?') give_up();
    --end;
    int stage = 0;  // 0: version next, 1: encoding or standalone, 2: standalone, 3: none
    for (;;) {
        const char* before_space = p;
        while (p < end && is_space(*p)) ++p;
        if (p == end) break;
        if (p == before_space) give_up();
        const char* name_begin = p;
        while (p < end && has(*p, kNameChar)) ++p;
        const std::string_view name(name_begin, static_cast<std::size_t>(p - name_begin));
        const std::string_view value = declaration_value(p, end);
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

// A namespace URI as the scanner takes it: printable ASCII that no reference or blank changes,
// and neither of the reserved namespaces.
bool plain_uri(std::string_view uri) {
    for (const char c : uri)
        if (c <= ' ' || c > '~' || c == '&' || c == '<') return false;
    return uri != kXmlNamespaceUri && uri != kXmlnsNamespaceUri;
}

}  // namespace

void give_up() { throw GiveUp{}; }

ScannerCore::ScannerCore(const ByteReader* read, std::string_view text, KnownNamespaces namespaces)
    : read_(read), namespaces_(namespaces) {
    if (read_ != nullptr) {
        buffer_.resize(2 * kXmlChunkBytes);
        data_ = buffer_.data();
    } else {
        data_ = text.data();
        end_ = text.size();
        at_end_ = true;
    }
    find_stops(0, 0, 0);
}

// Only bytes from `from` on are searched: the stops below it, as offsets, carry over.
void ScannerCore::find_stops(std::size_t from, std::size_t lt_stop, std::size_t gt_stop) {
    for (std::size_t i = end_; i > from && (lt_stop <= from || gt_stop <= from); --i) {
        const char c = data_[i - 1];
        if (c == '<' && lt_stop <= from) lt_stop = i;
        if (c == '>' && gt_stop <= from) gt_stop = i;
    }
    lt_stop_ = data_ + (lt_stop > pos_ ? lt_stop : 0);
    gt_stop_ = data_ + (gt_stop > pos_ ? gt_stop : 0);
}

bool ScannerCore::refill() {
    if (at_end_) return false;
    const std::size_t pending = end_ - pos_;
    if (pending > kMaxScannedTokenBytes) give_up();
    keep_open_names();
    // The stops as offsets from what stays; 0 where that is none.
    const std::size_t shift = pos_;
    const auto kept_stop = [&](const char* stop) {
        const auto at = static_cast<std::size_t>(stop - data_);
        return at > shift ? at - shift : 0;
    };
    const std::size_t lt_stop = kept_stop(lt_stop_), gt_stop = kept_stop(gt_stop_);
    if (pos_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + pos_, pending);
        pos_ = 0;
        end_ = pending;
    }
    if (buffer_.size() - end_ < kXmlChunkBytes) buffer_.resize(end_ + kXmlChunkBytes);
    data_ = buffer_.data();
    const std::size_t got = (*read_)(buffer_.data() + end_, buffer_.size() - end_);
    const std::size_t old_end = end_;
    end_ += got;
    find_stops(old_end, lt_stop, gt_stop);
    if (got == 0) at_end_ = true;
    return got != 0;
}

// The names of the open elements that still lie in the buffer move to kept_names_ before the
// buffer moves; each name moves once, and kept_names_ holds the lowest open elements' names.
void ScannerCore::keep_open_names() {
    if (kept_ == open_.size()) return;
    std::size_t kept_bytes = 0;
    for (std::size_t i = 0; i < kept_; ++i) kept_bytes += open_[i].length;
    kept_names_.resize(kept_bytes);
    for (std::size_t i = kept_; i < open_.size(); ++i)
        kept_names_.append(open_[i].name, open_[i].length);
    kept_ = open_.size();
    const char* name = kept_names_.data();
    for (OpenElement& element : open_) {
        element.name = name;
        name += element.length;
    }
}

std::size_t ScannerCore::find(char c, std::size_t from) {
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

void ScannerCore::prolog() {
    if (read_ != nullptr) fill(3);
    if (std::string_view(data_ + pos_, end_ - pos_).starts_with("\xEF\xBB\xBF")) pos_ += 3;
    fill(6);
    const std::string_view head(data_ + pos_, end_ - pos_);
    if (head.size() >= 6 && head.starts_with("<?xml") && is_space(head[5])) {
        const std::size_t gt = find('>', 0);
        if (gt == kNpos) give_up();
        xml_declaration(data_ + pos_ + 5, data_ + pos_ + gt);
        pos_ += gt + 1;
    }
}

std::string_view ScannerCore::decode_text(const char* begin, const char* end) {
    const auto length = static_cast<std::size_t>(end - begin);
    if (text_scratch_.size() < length) text_scratch_.resize(length);
    char* const out = text_scratch_.data();
    return {out, static_cast<std::size_t>(decode_into(begin, end, false, out) - out)};
}

void ScannerCore::check_blank(std::string_view text) {
    for (const char c : text)
        if (!is_space(c)) give_up();
}

std::size_t ScannerCore::finish_attributes(std::size_t count, std::uint32_t decode,
                                           bool qualified) {
    if (decode != 0) {
        // Decoded values never grow: one buffer of their raw sizes holds them all.
        std::size_t room = 0;
        for (std::size_t i = 0; i < count; ++i)
            if (decode & (std::uint32_t{1} << i)) room += given_[i].value.size();
        if (attribute_text_.size() < room) attribute_text_.resize(room);
        char* out = attribute_text_.data();
        for (std::size_t i = 0; i < count; ++i) {
            if (!(decode & (std::uint32_t{1} << i))) continue;
            std::string_view& value = given_[i].value;
            char* const begin = out;
            out = decode_into(value.data(), value.data() + value.size(), true, out);
            value = std::string_view(begin, static_cast<std::size_t>(out - begin));
        }
    }
    if (!qualified) return count;

    // Namespace declarations first: they hold for the element's own names too.
    const std::size_t depth = open_.size() + 1;
    std::uint32_t declarations = 0;  // bit i: attribute i declares a namespace
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view name = given_[i].name.local;
        const bool default_declaration = name == "xmlns";
        if (!default_declaration && !(colons_[i] == 5 && name.starts_with("xmlns:"))) continue;
        declarations |= std::uint32_t{1} << i;
        const std::string_view uri = given_[i].value;
        const std::string_view prefix = default_declaration ? std::string_view() : name.substr(6);
        if ((decode & (std::uint32_t{1} << i)) || !plain_uri(uri) ||
            (!default_declaration && uri.empty()) || prefix == "xml" || prefix == "xmlns")
            give_up();
        // Past the bound in scope, expat reads the part and refuses it in its own words.
        binding_bytes_ += prefix.size() + uri.size();
        if (binding_bytes_ > kMaxNamespaceBytesInScope) give_up();
        bindings_.push_back(
            {std::string(prefix), std::string(uri), namespace_of_uri(uri, namespaces_), depth});
    }
    if (declarations != 0) update_default_namespace();

    // Prefixed attributes: bound prefixes, and two prefixes for one namespace must not make two
    // names for one attribute.
    std::array<std::string_view, kMaxScannedAttributes> uris;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (declarations & (std::uint32_t{1} << i)) continue;
        XmlAttribute attribute = given_[i];
        const std::uint32_t colon = colons_[i];
        if (colon != 0) {
            const std::string_view prefix = attribute.name.local.substr(0, colon);
            Namespace ns = Namespace::Xml;
            std::string_view uri = kXmlNamespaceUri;
            if (prefix != "xml") {
                const Binding* binding = find_binding(prefix);
                if (binding == nullptr) give_up();
                ns = binding->ns;
                uri = binding->uri;
            }
            attribute.name = {ns, attribute.name.local.substr(colon + 1)};
            for (std::size_t j = 0; j < kept; ++j)
                if (!uris[j].empty() && uris[j] == uri &&
                    given_[j].name.local == attribute.name.local)
                    give_up();
            uris[kept] = uri;
        } else {
            uris[kept] = {};
        }
        given_[kept++] = attribute;
    }
    return kept;
}

void ScannerCore::unbind() {
    while (!bindings_.empty() && bindings_.back().depth > open_.size()) {
        binding_bytes_ -= bindings_.back().prefix.size() + bindings_.back().uri.size();
        bindings_.pop_back();
    }
    update_default_namespace();
}

void ScannerCore::update_default_namespace() {
    const Binding* binding = find_binding({});
    default_namespace_ = binding == nullptr ? Namespace::None : binding->ns;
}

}  // namespace velquor::cards::xml::scanning
