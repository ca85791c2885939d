#include "cards/xlsx/shared_strings.h"

#include <cstdint>

#include "cards/xlsx/escapes.h"

namespace velquor::cards::xlsx {
namespace {

constexpr std::uint64_t kBytesPerItemHint = 16;

enum Element : ElementCode { kOther, kItem, kPhonetic, kText };

class SharedStringsHandler : public XmlHandler {
  public:
    explicit SharedStringsHandler(std::vector<std::string>& texts) : texts_(texts) {}

    ElementCode on_start(const XmlName& name, const XmlAttributes&) override {
        if (name.ns != Namespace::Spreadsheet) return kOther;
        if (name.local == "si") {
            text_.clear();
            return kItem;
        }
        if (name.local == "rPh") {
            ++phonetic_depth_;
            return kPhonetic;
        }
        if (name.local == "t" && phonetic_depth_ == 0) {
            in_text_ = true;
            raw_.clear();
            return kText;
        }
        return kOther;
    }

    void on_end(ElementCode element) override {
        switch (element) {
            case kText:
                append_unescaped(text_, raw_);
                in_text_ = false;
                break;
            case kPhonetic:
                --phonetic_depth_;
                break;
            case kItem:
                texts_.push_back(text_);
                break;
            default:
                break;
        }
    }

    void on_text(std::string_view text) override {
        if (in_text_) raw_.append(text);
    }

  private:
    std::vector<std::string>& texts_;
    std::string text_;  // the item so far
    std::string raw_;   // the current <t>, escapes not yet decoded
    bool in_text_ = false;
    int phonetic_depth_ = 0;
};

}  // namespace

void read_shared_strings(const PartReading& part, std::vector<std::string>& texts) {
    // "<si><t>...</t></si>" takes 16 bytes besides the text: never fewer items than the hint
    // allows for, so the table is not copied while it grows; see read_worksheet.
    texts.reserve(texts.size() + part.size_hint / kBytesPerItemHint);
    const std::size_t before = texts.size();
    read_xml_part(
        part, [&] { return SharedStringsHandler(texts); }, [&] { texts.resize(before); });
}

}  // namespace velquor::cards::xlsx
