#include "cards/xlsx/shared_strings.h"

#include <cstdint>

#include "cards/xlsx/rich_text.h"

namespace velquor::cards::xlsx {
namespace {

constexpr std::uint64_t kBytesPerItemHint = 16;

enum Element : ElementCode { kOther, kItem = RichText::kFirstFreeCode };

class SharedStringsHandler final : public XmlHandler {
  public:
    explicit SharedStringsHandler(SheetBuilder& sheet) : sheet_(sheet) {}

    ElementCode on_start(const XmlName& name, const XmlAttributes&) override {
        if (name.ns != Namespace::Spreadsheet) return kOther;
        if (name.local == "si") {
            item_.begin();
            return kItem;
        }
        return item_.start(name.local);
    }

    void on_end(ElementCode element) override {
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

void read_shared_strings(const PartReading& part, SheetBuilder& sheet) {
    // "<si><t>...</t></si>" takes 16 bytes besides the text: never fewer items than the hint
    // allows for, so the table is not copied while it grows; see read_worksheet.
    sheet.reserve_texts(part.size_hint / kBytesPerItemHint);
    read_xml_part(part, sheet, [&] { return SharedStringsHandler(sheet); });
}

}  // namespace velquor::cards::xlsx
