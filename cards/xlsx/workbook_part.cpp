/*
 * Streams the workbook part and keeps two facts: the date system and the relationship id of the
 * first <sheet>. The handler tracks element depth so that a name counts just at its proper level:
 * the workbook root at 1, workbookPr and sheets at 2, sheet at 3. Another root, or a first sheet
 * without an id, ends in a CardError, while a workbook with no <sheet> passes and leaves
 * first_sheet_id unset for the caller to judge.
 */
#include "cards/xlsx/workbook_part.h"

#include "cards/sheet/sheet.h"
#include "cards/xlsx/cell_values.h"
#include "cards/xlsx/ooxml_namespaces.h"
#include "cards/xml/part_reading.h"

namespace velquor::cards::xlsx {
namespace {

enum Element : xml::ElementCode { kOther, kSheets };

class WorkbookHandler final : public xml::XmlHandler {
  public:
    const WorkbookInfo& info() const { return info_; }

    xml::ElementCode on_start(const xml::XmlName& name,
                              const xml::XmlAttributes& attributes) override {
        // Counted before any return, since on_end lowers depth_ for each element, foreign
        // namespaces included.
        ++depth_;
        if (depth_ == 1) {
            if (!name.is(kSpreadsheetMl, "workbook"))
                throw CardError(Fault::not_a_workbook, "not an .xlsx workbook: the main part is <" +
                                                           quoted_value(name.local) +
                                                           ">, not a SpreadsheetML workbook");
            return kOther;
        }
        if (name.ns != kSpreadsheetMl) return kOther;
        if (depth_ == 2 && name.local == "workbookPr") {
            if (const auto date1904 = attributes.find(xml::Namespace::None, "date1904"))
                info_.date1904 = parse_xml_boolean(*date1904, "date1904");
        } else if (depth_ == 2 && name.local == "sheets") {
            in_sheets_ = true;
            return kSheets;
        } else if (depth_ == 3 && in_sheets_ && name.local == "sheet" && !seen_sheet_) {
            // Later sheets fail the !seen_sheet_ test, so the first in document order wins.
            seen_sheet_ = true;
            const auto id = attributes.find(kOfficeRelationships, "id");
            if (!id) throw CardError("the workbook's first sheet has no relationship id");
            info_.first_sheet_id = std::string(*id);
        }
        return kOther;
    }
    void on_end(xml::ElementCode element) override {
        if (element == kSheets) in_sheets_ = false;
        --depth_;
    }
    void on_text(std::string_view) override {}

  private:
    WorkbookInfo info_;
    int depth_ = 0;
    bool in_sheets_ = false;
    bool seen_sheet_ = false;
};

}  // namespace

WorkbookInfo read_workbook_part(const xml::PartReading& part) {
    // info() refers into the handler; returning by value copies the result out.
    return xml::read_small_part(part, [] { return WorkbookHandler(); }).info();
}

}  // namespace velquor::cards::xlsx
