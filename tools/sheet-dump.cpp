// sheet-dump WORKBOOK: prints the first sheet's cells as the readers deliver them, one JSON
// object per line, e.g. {"row":0,"col":2,"ref":"C1","kind":"text","text":"255,0,0"}
// (row and col count from 0). A development aid for comparing the readers with other tools;
// on a failure it writes the message to standard error and exits with status 1.
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cards/workbook.h"
#include "core/text/number_text.h"
#include "tools/json_text.h"
#include "tools/utf8_arguments.h"

namespace {

using velquor::CellKind;
using velquor::cards::Cell;

// `args`: the operands, UTF-8.
int run(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: sheet-dump WORKBOOK\n");
        return 2;
    }
    try {
        const velquor::cards::Sheet sheet = velquor::cards::read_workbook(args[0]);
        for (const Cell& cell : sheet.cells) {
            std::string value;
            if (cell.kind == CellKind::Text) {
                value = "\"text\":";
                velquor::tools::append_json_string(value, sheet.text_of(cell));
            } else if (std::isfinite(cell.number)) {
                value = "\"number\":" + velquor::number_text(cell.number);
            } else {
                value =
                    "\"number\":\"" + std::string(std::isnan(cell.number) ? "nan" : "inf") + "\"";
            }
            std::printf("{\"row\":%u,\"col\":%u,\"ref\":\"%s\",\"kind\":\"%s\",%s}\n", cell.row,
                        static_cast<unsigned>(cell.col),
                        velquor::cards::cell_reference(cell.row, cell.col).c_str(),
                        std::string(velquor::cards::cell_kind_name(cell.kind)).c_str(),
                        value.c_str());
        }
    } catch (const velquor::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace

VELQUOR_TOOL_MAIN(run)
