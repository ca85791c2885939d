// Reading the first sheet of an .xlsx package: package relationships -> workbook part ->
// first sheet in tab order and the shared strings -> cells.
#include "cards/xlsx/xlsx_reader.h"

#include <string>
#include <utility>

#include "cards/package/zip_package.h"
#include "cards/xlsx/ooxml_namespaces.h"
#include "cards/xlsx/relationships.h"
#include "cards/xlsx/shared_strings.h"
#include "cards/xlsx/workbook_part.h"
#include "cards/xlsx/worksheet_part.h"
#include "cards/xml/part_reading.h"
#include "core/text/ascii_case.h"

namespace velquor::cards {
namespace {

using package::ZipPackage;
using xlsx::Relationship;

// The size test must come first, as the subtraction would wrap around for a text shorter than the
// suffix. For "xl/workbook.BIN" and ".bin", 15 - 4 = 11 leaves ".BIN", which matches.
bool ends_with_ignoring_case(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           ascii::equal_ignoring_case(text.substr(text.size() - suffix.size()), suffix);
}

std::uint64_t find_part(const ZipPackage& package, const std::string& part_name,
                        std::string_view role) {
    const auto entry = package.find(part_name);
    if (!entry) {
        throw CardError("the package is incomplete: " + std::string(role) + " \"" +
                        quoted_value(part_name) + "\" is missing");
    }
    return *entry;
}

// A part that grows with the card, to be read by the quick scanner where it can.
xml::PartReading cell_part(const ZipPackage& package, const std::string& part_name,
                           std::string_view role, bool quick) {
    // Looked up now rather than in the lambdas, so that a missing part is reported at once, with
    // its role.
    const std::uint64_t entry = find_part(package, part_name, role);
    xml::PartReading reading;
    // The package is captured by reference and must outlive the reading; entry and part_name are
    // copied, so the caller's string need not.
    reading.open = [&package, entry, part_name] {
        return package.open(entry, part_name, package.cell_part_limit());
    };
    reading.inflate_whole = [&package, entry] {
        return package.inflate_whole(entry, xml::kMaxWholePartBytes);
    };
    // Opens a stream just to ask its size; the reading itself calls open again.
    reading.size_hint = reading.open().size_hint();
    reading.namespaces = xlsx::kOoxmlNamespaces;
    reading.quick = quick;
    return reading;
}

// The workbook part's name, or a CardError saying what the package is instead.
std::string workbook_part(const ZipPackage& package, bool quick) {
    // The empty source name asks for the package's own relationships; later lookups pass the
    // workbook's name to get those of the workbook.
    const auto workbook = xlsx::find_relationship_by_type(package, "", "officeDocument", quick);
    if (!workbook) {
        throw NotThisFormat(Fault::not_a_workbook,
                            "not an .xlsx workbook: the zip package names no main document");
    }
    // Told by the target's name alone, before the part is opened as XML.
    if (ends_with_ignoring_case(workbook->target, ".bin"))
        throw CardError(Fault::not_a_workbook, "a binary workbook (.xlsb), not an .xlsx workbook");
    return workbook->target;
}

}  // namespace

// The order of steps is fixed: the workbook part gives the sheet's id and the date system, its
// relationships turn that id into a part name, and the shared strings go into the builder ahead of
// the cells.
Sheet read_xlsx(std::span<const unsigned char> bytes, const XlsxOptions& options) {
    const ZipPackage package(bytes);
    const bool quick = options.quick_scan;
    const std::string workbook = workbook_part(package, quick);

    const xlsx::WorkbookInfo info = xlsx::read_workbook_part(
        xml::small_part(package, find_part(package, workbook, "the workbook part"), workbook,
                        xlsx::kOoxmlNamespaces, quick));
    if (!info.first_sheet_id)
        throw CardError(Fault::workbook_has_no_sheet, "the workbook has no sheet");
    const auto first_sheet =
        xlsx::find_relationship_by_id(package, workbook, *info.first_sheet_id, quick);
    // Differs from the check above: here the workbook does list a sheet, but its id leads nowhere.
    if (!first_sheet) {
        throw CardError("the package is incomplete: the first sheet's relationship \"" +
                        quoted_value(*info.first_sheet_id) + "\" is missing");
    }

    SheetBuilder sheet;
    // Shared strings are optional. Without them the builder gets no texts before the cells, and a
    // cell that refers to one fails its range check.
    if (const auto strings =
            xlsx::find_relationship_by_type(package, workbook, "sharedStrings", quick)) {
        xlsx::read_shared_strings(
            cell_part(package, strings->target, "the shared-string part", quick), sheet);
    }
    // Counted after the shared strings and before the cells. Reading the cells adds inline and
    // formula texts, and a later count would let a shared index reach those.
    const xlsx::WorksheetContext context{sheet.text_count(), info.date1904};
    xlsx::read_worksheet(cell_part(package, first_sheet->target, "the first sheet's part", quick),
                         context, sheet);
    // The builder is handed over as an rvalue and is not to be used after this.
    return std::move(sheet).finish();
}

}  // namespace velquor::cards
