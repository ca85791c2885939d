/*
 * Builds errors that carry a fault and its details, and makes user text fit for their messages.
 * Rewrapping an error shares the details of its cause instead of copying them.
 */
#include "core/error.h"

#include <array>
#include <cstdio>

namespace velquor {

Error::Error(Fault fault, const std::string& message, FaultDetails details)
    : std::runtime_error(message),
      fault_(fault),
      details_(std::make_shared<const FaultDetails>(std::move(details))) {}

Error::Error(const Error& cause, const std::string& message)
    : std::runtime_error(message), fault_(cause.fault_), details_(cause.details_) {}

const FaultDetails& Error::details() const noexcept {
    // Errors built from a message alone hold no details; a static empty object keeps the returned
    // reference valid.
    static const FaultDetails none;
    return details_ ? *details_ : none;
}

namespace {

// UTF-8 continuation bytes have 10 as their top bits: in C3 A9 the second byte qualifies, the
// first does not.
bool is_continuation_byte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

void append_escaped(std::string& out, unsigned char c) {
    switch (c) {
        case '\0':
            out += "\\0";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default: {
            std::array<char, 8> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\x%02X", static_cast<unsigned>(c));
            out += escaped.data();
        }
    }
}

}  // namespace

std::string quoted_value(std::string_view text) {
    std::string out;
    std::size_t characters = 0;
    std::size_t bytes_in_character = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed; unconverted, bytes from 0x80 up could be negative and pass for
        // control characters below.
        const auto byte = static_cast<unsigned char>(text[i]);
        // A continuation byte belongs to the character before it, up to UTF-8's four bytes;
        // stray ones count as characters of their own, so that no input escapes the bound.
        if (is_continuation_byte(byte) && characters > 0 && bytes_in_character < 4) {
            ++bytes_in_character;
        } else {
            // Tested only when a new character begins, so a text of exactly 60 characters gets no
            // ellipsis and the sixtieth keeps its continuation bytes.
            if (characters == kQuotedCharacters) {
                out += "…";
                return out;
            }
            ++characters;
            bytes_in_character = 1;
        }
        if (byte < 0x20 || byte == 0x7F)
            append_escaped(out, byte);
        else
            out += static_cast<char>(byte);
    }
    return out;
}

}  // namespace velquor
