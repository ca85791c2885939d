/*
 * Walks the workbook part with expat and fills a WorkbookInfo as the events arrive. The handler
 * knows its place from a depth counter and one flag: the root must be the workbook element, the
 * date system is read from a direct child of it, and the sheet id from the first sheet entry
 * inside sheets. Other elements are passed over.
 */
#include "cards/xlsx/workbook_part.h"

#include "cards/sheet.h"
#include "cards/xlsx/cell_values.h"
#include "cards/xlsx/expat_reader.h"

namespace velquor::cards::xlsx {
namespace {

enum Element : ElementCode { kOther, kSheets };

class WorkbookHandler final : public XmlHandler {
  public:
    explicit WorkbookHandler(WorkbookInfo& info) : info_(info) {}

    ElementCode on_start(const XmlName& name, const XmlAttributes& attributes) override {
        // Counted before any return below, because on_end lowers it for every element, ignored and
        // foreign ones included.
        ++depth_;
        if (depth_ == 1) {
            if (!name.is(Namespace::Spreadsheet, "workbook"))
                throw CardError(Fault::not_a_workbook, "not an .xlsx workbook: the main part is <" +
                                                           quoted_value(name.local) +
                                                           ">, not a SpreadsheetML workbook");
            return kOther;
        }
        if (name.ns != Namespace::Spreadsheet) return kOther;
        if (depth_ == 2 && name.local == "workbookPr") {
            if (const auto date1904 = attributes.find(Namespace::None, "date1904"))
                info_.date1904 = parse_xml_boolean(*date1904, "date1904");
        } else if (depth_ == 2 && name.local == "sheets") {
            in_sheets_ = true;
            // The code lets on_end recognise the end of sheets and clear the flag, so a sheet
            // element under a later sibling is not taken.
            return kSheets;
        } else if (depth_ == 3 && in_sheets_ && name.local == "sheet" && !seen_sheet_) {
            // From here on later sheet entries fail the test above, so the first in document order
            // stays the answer.
            seen_sheet_ = true;
            const auto id = attributes.find(Namespace::OfficeRelationships, "id");
            if (!id) throw CardError("the workbook's first sheet has no relationship id");
            info_.first_sheet_id = std::string(*id);
        }
        return kOther;
    }
    void on_end(ElementCode element) override {
        if (element == kSheets) in_sheets_ = false;
        --depth_;
    }
    void on_text(std::string_view) override {}

  private:
    WorkbookInfo& info_;
    int depth_ = 0;
    bool in_sheets_ = false;
    bool seen_sheet_ = false;
};

}  // namespace

WorkbookInfo read_workbook_part(PartStream& part) {
    WorkbookInfo info;
    WorkbookHandler handler(info);
    read_with_expat(part, handler);
    return info;
}

}  // namespace velquor::cards::xlsx
