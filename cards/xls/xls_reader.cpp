#include "cards/xls/xls_reader.h"

#include <utility>

#include "cards/xls/biff_records.h"
#include "cards/xls/byte_reader.h"
#include "cards/xls/cell_records.h"
#include "cards/xls/compound_file.h"
#include "cards/xls/workbook_globals.h"

namespace velquor::cards {
namespace {

using namespace xls;

StreamBytes workbook_stream(std::span<const unsigned char> bytes) {
    const CompoundFile file(bytes);
    // "Workbook" holds BIFF8; "Book" the BIFF5 of Excel 5 and 95.
    if (auto stream = file.read_stream("Workbook")) return std::move(*stream);
    if (auto stream = file.read_stream("Book")) return std::move(*stream);
    // A password-protected .xlsx is an encrypted zip package inside a compound file.
    if (file.has_stream("EncryptedPackage") || file.has_stream("EncryptionInfo"))
        throw CardError(Fault::workbook_encrypted,
                        "the workbook is encrypted (password protected)");
    throw CardError(Fault::not_a_workbook,
                    "not an Excel workbook: the file holds no Workbook stream");
}

// Walks a worksheet's records up to its EOF, calling `visit` for each one outside the substreams
// nested in it, such as an embedded chart. Throws CardError when the stream ends first.
template <typename Visit>
void for_each_sheet_record(RecordStream& records, Visit&& visit) {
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
                if (depth == 1) visit(*record);
                break;
        }
    }
    throw CardError("the workbook stream ends inside the first sheet");
}

// The cells of the worksheet whose BOF record lies at `offset`.
void read_worksheet(std::span<const unsigned char> stream, const WorkbookGlobals& globals,
                    std::uint32_t offset, SheetBuilder& sheet) {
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

    // A first pass over the record headers sizes the cell list exactly, sparing the copies and
    // the memory of a growing vector on large cards.
    RecordStream counting = records;
    std::size_t capacity = 0;
    for_each_sheet_record(counting,
                          [&](const Record& record) { capacity += cell_capacity(record); });
    sheet.reserve_cells(capacity);

    CellRecordReader cells(globals.version, globals.code_page,
                           static_cast<std::uint32_t>(sheet.text_count()), sheet);
    for_each_sheet_record(records, [&](const Record& record) { cells.take(record, records); });
}

}  // namespace

Sheet read_xls(std::span<const unsigned char> bytes) {
    const StreamBytes stream_bytes = workbook_stream(bytes);
    const std::span<const unsigned char> stream = stream_bytes.bytes();
    SheetBuilder sheet;
    const WorkbookGlobals globals = read_workbook_globals(stream, sheet);
    if (!globals.first_sheet)
        throw CardError(Fault::workbook_has_no_sheet, "the workbook has no sheet");

    constexpr std::uint8_t kWorksheetEntry = 0;
    if (globals.first_sheet->type == kWorksheetEntry)
        read_worksheet(stream, globals, globals.first_sheet->offset, sheet);
    return std::move(sheet).finish();
}

}  // namespace velquor::cards
