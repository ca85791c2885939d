#include "cards/xlsx/shared_strings.h"

#include <cstdint>

#include "cards/xlsx/escapes.h"
#include "cards/xlsx/xml_parser.h"

namespace velquor::cards::xlsx {
namespace {

constexpr std::uint64_t kBytesPerItemHint = 16;

class SharedStringsHandler : public XmlHandler {
  public:
    explicit SharedStringsHandler(std::vector<std::string>& texts) : texts_(texts) {}

    void on_start(const XmlName& name, const XmlAttributes&) override {
        if (name.ns != Namespace::Spreadsheet) return;
        if (name.local == "si") {
            in_item_ = true;
            phonetic_depth_ = 0;
            text_.clear();
        } else if (name.local == "rPh") {
            ++phonetic_depth_;
        } else if (name.local == "t" && in_item_ && phonetic_depth_ == 0) {
            in_text_ = true;
            raw_.clear();
        }
    }

    void on_end(const XmlName& name) override {
        if (name.ns != Namespace::Spreadsheet) return;
        if (name.local == "t") {
            if (in_text_) append_unescaped(text_, raw_);
            in_text_ = false;
        } else if (name.local == "rPh") {
            if (phonetic_depth_ > 0) --phonetic_depth_;
        } else if (name.local == "si" && in_item_) {
            texts_.push_back(text_);
            in_item_ = false;
        }
    }

    void on_text(std::string_view text) override {
        if (in_text_) raw_.append(text);
    }

  private:
    std::vector<std::string>& texts_;
    std::string text_;  // the item so far
    std::string raw_;   // the current <t>, escapes not yet decoded
    bool in_item_ = false;
    bool in_text_ = false;
    int phonetic_depth_ = 0;
};

}  // namespace

void read_shared_strings(PartStream& part, std::vector<std::string>& texts) {
    // "<si><t>...</t></si>" takes 16 bytes besides the text: never fewer items than the hint
    // allows for, so the table is not copied while it grows; see read_worksheet.
    texts.reserve(texts.size() + part.size_hint() / kBytesPerItemHint);
    SharedStringsHandler handler(texts);
    parse_xml_part(part, handler);
}

}  // namespace velquor::cards::xlsx
