#include "cards/xls/xls_reader.h"

#include "cards/xls/biff_records.h"
#include "cards/xls/byte_reader.h"
#include "cards/xls/cell_records.h"
#include "cards/xls/compound_file.h"
#include "cards/xls/workbook_globals.h"

namespace velquor::cards {
namespace {

using namespace xls;

std::vector<unsigned char> workbook_stream(std::span<const unsigned char> bytes) {
    const CompoundFile file(bytes);
    // "Workbook" holds BIFF8; "Book" the BIFF5 of Excel 5 and 95.
    if (auto stream = file.read_stream("Workbook")) return std::move(*stream);
    if (auto stream = file.read_stream("Book")) return std::move(*stream);
    throw CardError("not an Excel workbook: the file holds no Workbook stream");
}

// The cells of the worksheet whose BOF record lies at `offset`. Substreams nested in it, such as
// an embedded chart, are skipped.
void read_worksheet(std::span<const unsigned char> stream, const WorkbookGlobals& globals,
                    std::uint32_t offset, Sheet& sheet) {
    RecordStream records(stream, offset);
    const auto bof = records.next();
    if (!bof || bof->id != record_id::kBof)
        throw CardError("the first sheet's offset does not point at the start of a sheet");
    ByteReader reader(bof->data, "BOF record");
    reader.u16();  // version
    const std::uint16_t type = reader.u16();
    if (type == substream::kChart || type == substream::kMacroSheet) return;  // holds no cells
    if (type != substream::kWorksheet)
        throw CardError("the first sheet's offset does not point at the start of a sheet");

    CellRecordReader cells(globals.version, globals.code_page,
                           static_cast<std::uint32_t>(sheet.texts.size()), sheet);
    int depth = 1;
    while (const auto record = records.next()) {
        switch (record->id) {
            case record_id::kBof:
                ++depth;
                break;
            case record_id::kEof:
                if (--depth == 0) return;
                break;
            default:
                if (depth == 1) cells.take(*record, records);
                break;
        }
    }
    throw CardError("the workbook stream ends inside the first sheet");
}

}  // namespace

Sheet read_xls(std::span<const unsigned char> bytes) {
    const std::vector<unsigned char> stream = workbook_stream(bytes);
    WorkbookGlobals globals = read_workbook_globals(stream);
    if (!globals.first_sheet) throw CardError("the workbook has no sheet");

    Sheet sheet;
    sheet.texts = std::move(globals.shared_strings);
    constexpr std::uint8_t kWorksheetEntry = 0;
    if (globals.first_sheet->type == kWorksheetEntry)
        read_worksheet(stream, globals, globals.first_sheet->offset, sheet);
    finish_sheet(sheet);
    return sheet;
}

}  // namespace velquor::cards
