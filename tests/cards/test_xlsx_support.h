// Helpers shared by the .xlsx reader tests: fixture bytes and a readable form of a sheet.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "cards/sheet/sheet.h"

namespace velquor::cards::testing {

inline std::vector<unsigned char> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("missing test file " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string xlsx_fixture(const std::string& name) {
    return std::string(VELQUOR_SOURCE_DIR) + "/tests/fixtures/xlsx/" + name;
}

// "C5 error:15", "A1 text:Red": the position, kind and value of one cell.
inline std::string describe(const Sheet& sheet, const Cell& cell) {
    std::string value;
    if (cell.kind == CellKind::Text) {
        value = sheet.text_of(cell);
    } else {
        char number[32];
        std::snprintf(number, sizeof number, "%.17g", cell.number);
        value = number;
    }
    return cell_reference(cell.row, cell.col) + " " + std::string(cell_kind_name(cell.kind)) + ":" +
           value;
}

inline std::vector<std::string> describe_all(const Sheet& sheet) {
    std::vector<std::string> lines;
    for (const Cell& cell : sheet.cells) lines.push_back(describe(sheet, cell));
    return lines;
}

}  // namespace velquor::cards::testing
