/*
 * Reads the records at the head of a workbook stream, up to their EOF record, and collects what is
 * needed to read a sheet: the version, the code page and the first sheet's entry. Shared strings
 * go straight into the sheet builder instead of the result. The BOF record comes first because the
 * version decides whether the string table is read at all. Unknown records are skipped, and
 * encryption or a missing EOF throws.
 */
#include "cards/xls/workbook_globals.h"

#include <algorithm>

#include "cards/xls/biff_strings.h"
#include "cards/xls/byte_reader.h"

namespace velquor::cards::xls {
namespace {

BiffVersion read_version(const std::optional<Record>& bof) {
    namespace id = record_id;
    if (!bof) throw CardError("the workbook stream is empty");
    // These older versions have BOF records with ids of their own, so they are recognised before
    // any field is read.
    if (bof->id == id::kBofBiff2 || bof->id == id::kBofBiff3 || bof->id == id::kBofBiff4)
        throw CardError(
            "Excel 2 to 4 workbooks are not supported; save it as Excel 97-2003 or newer");
    if (bof->id != id::kBof)
        throw CardError("the workbook stream does not begin with a BOF record");
    ByteReader reader(bof->data, "BOF record");
    const std::uint16_t version = reader.u16();
    const std::uint16_t type = reader.u16();
    // Tested before the version, so a stream that opens with another kind of substream gets this
    // message whatever its version.
    if (type != substream::kGlobals)
        throw CardError("the workbook stream does not begin with the workbook globals");
    if (version == 0x0600) return BiffVersion::Biff8;
    if (version == 0x0500) return BiffVersion::Biff5;
    throw CardError("unsupported Excel file version");
}

// SST: total and unique string counts, then the strings, running on into CONTINUE records.
// The counts are not trusted, whether forged too large or left at 0 as some writers leave them:
// the strings are read until the records run out.
void read_shared_strings(const Record& sst, RecordStream& records, SheetBuilder& sheet) {
    std::vector<std::span<const unsigned char>> segments{sst.data};
    records.take_continues(segments);
    ContinuedReader reader(std::move(segments));
    reader.u32();  // total references
    // Serves only to size the reservation: with 3000 bytes left, a count of a million reserves
    // room for 1000 texts.
    const std::uint32_t unique = reader.u32();
    // Each string takes at least three bytes, which bounds what a forged count can reserve.
    sheet.reserve_texts(std::min<std::size_t>(unique, reader.remaining() / 3));
    while (!reader.at_end()) sheet.add_string(reader.unicode_string());
}

}  // namespace

WorkbookGlobals read_workbook_globals(std::span<const unsigned char> stream, SheetBuilder& sheet) {
    namespace id = record_id;
    RecordStream records(stream);
    WorkbookGlobals globals;
    // Takes the BOF record off the stream, so the loop below starts at the record after it.
    globals.version = read_version(records.next());
    bool have_shared_strings = false;
    while (const auto record = records.next()) {
        switch (record->id) {
            case id::kEof:
                return globals;
            case id::kFilePass:
                throw CardError(Fault::workbook_encrypted,
                                "the workbook is encrypted (password protected)");
            case id::kCodePage: {
                ByteReader reader(record->data, "CODEPAGE record");
                // A later CODEPAGE record replaces the value of an earlier one.
                globals.code_page = reader.u16();
                break;
            }
            case id::kBoundSheet:
                // Keeps the first sheet listed, whatever its type; later entries are not even
                // parsed.
                if (!globals.first_sheet) {
                    ByteReader reader(record->data, "BOUNDSHEET record");
                    SheetEntry entry;
                    entry.offset = reader.u32();
                    reader.u8();  // visibility
                    entry.type = reader.u8();
                    globals.first_sheet = entry;
                }
                break;
            case id::kSst:
                // A second table is ignored, since its strings would be added after the first
                // table's and cells refer to shared strings by their position.
                if (globals.version == BiffVersion::Biff8 && !have_shared_strings) {
                    read_shared_strings(*record, records, sheet);
                    have_shared_strings = true;
                }
                break;
            default:
                break;
        }
    }
    // Reached when the records run out before an EOF record; what was collected so far is not
    // returned.
    throw CardError("the workbook stream ends inside the workbook globals");
}

}  // namespace velquor::cards::xls
