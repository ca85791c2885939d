// JSON output of the command-line tools: strings and numbers as JSON writes them.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/text/number_text.h"

namespace velquor::tools {

// Appends `text` (UTF-8, written as it is) as a JSON string: quotes, backslashes and control
// characters escaped.
inline void append_json_string(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x",
                                  static_cast<unsigned>(static_cast<unsigned char>(c)));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// Appends `number` in its shortest form that reads back to the same double; a number that is
// not finite has no JSON form and is written as null.
inline void append_json_number(std::string& out, double number) {
    out += std::isfinite(number) ? number_text(number) : "null";
}

}  // namespace velquor::tools
