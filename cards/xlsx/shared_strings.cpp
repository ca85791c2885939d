#include "cards/xlsx/shared_strings.h"

#include <cstdint>

#include "cards/xlsx/ooxml_namespaces.h"
#include "cards/xlsx/rich_text.h"

namespace velquor::cards::xlsx {
namespace {

constexpr std::uint64_t kBytesPerItemHint = 16;

enum Element : xml::ElementCode { kOther, kItem = RichText::kFirstFreeCode };

class SharedStringsHandler final : public xml::XmlHandler {
  public:
    explicit SharedStringsHandler(SheetBuilder& sheet) : sheet_(sheet) {}

    xml::ElementCode on_start(const xml::XmlName& name, const xml::XmlAttributes&) override {
        if (name.ns != kSpreadsheetMl) return kOther;
        if (name.local == "si") {
            item_.begin();
            return kItem;
        }
        return item_.start(name.local);
    }

    void on_end(xml::ElementCode element) override {
        if (element == kItem) {
            sheet_.add_string(item_.text());
        } else {
            item_.end(element);
        }
    }

    void on_text(std::string_view text) override { item_.characters(text); }

  private:
    SheetBuilder& sheet_;
    RichText item_;  // the current <si>
};

}  // namespace

void read_shared_strings(const xml::PartReading& part, SheetBuilder& sheet) {
    // "<si><t>...</t></si>" takes 16 bytes besides the text: never fewer items than the hint
    // allows for, so the table is not copied while it grows; see read_worksheet.
    sheet.reserve_texts(part.size_hint / kBytesPerItemHint);
    xml::read_xml_part(part, sheet, [&] { return SharedStringsHandler(sheet); });
}

}  // namespace velquor::cards::xlsx
