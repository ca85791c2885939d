// sheet-dump WORKBOOK: prints the first sheet's cells as the readers deliver them, one JSON
// object per line, e.g. {"row":0,"col":2,"ref":"C1","kind":"text","text":"255,0,0"}
// (row and col count from 0). A development aid for comparing the readers with other tools;
// on a failure it writes the message to standard error and exits with status 1.
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "cards/workbook.h"

namespace {

using velquor::cards::Cell;
using velquor::cards::CellKind;

const char* kind_name(CellKind kind) {
    switch (kind) {
        case CellKind::Text:
            return "text";
        case CellKind::Number:
            return "number";
        case CellKind::Date:
            return "date";
        case CellKind::Boolean:
            return "boolean";
        case CellKind::Error:
            return "error";
    }
    return "?";
}

std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string reference(const Cell& cell) {
    std::string letters;
    for (std::uint32_t col = cell.col + 1; col > 0; col = (col - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (col - 1) % 26));
    return letters + std::to_string(cell.row + 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sheet-dump WORKBOOK\n");
        return 2;
    }
    try {
        const velquor::cards::Sheet sheet = velquor::cards::read_workbook(std::string(argv[1]));
        for (const Cell& cell : sheet.cells) {
            std::string value;
            if (cell.kind == CellKind::Text) {
                value = "\"text\":" + json_string(sheet.text_of(cell));
            } else if (std::isfinite(cell.number)) {
                char number[32];
                std::snprintf(number, sizeof number, "%.17g", cell.number);
                value = std::string("\"number\":") + number;
            } else {
                value =
                    "\"number\":\"" + std::string(std::isnan(cell.number) ? "nan" : "inf") + "\"";
            }
            std::printf("{\"row\":%u,\"col\":%u,\"ref\":\"%s\",\"kind\":\"%s\",%s}\n", cell.row,
                        cell.col, reference(cell).c_str(), kind_name(cell.kind), value.c_str());
        }
    } catch (const velquor::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
