#include "cards/xlsx/shared_strings.h"

#include <algorithm>
#include <cstdint>

#include "cards/xlsx/escapes.h"

namespace velquor::cards::xlsx {
namespace {

constexpr std::uint64_t kBytesPerItemHint = 16;

enum Element : ElementCode { kOther, kItem, kPhonetic, kText };

class SharedStringsHandler : public XmlHandler {
  public:
    SharedStringsHandler(TextStore& texts, KeptBudget& budget) : texts_(texts), budget_(budget) {}

    ElementCode on_start(const XmlName& name, const XmlAttributes&) override {
        if (name.ns != Namespace::Spreadsheet) return kOther;
        if (name.local == "si") {
            text_.clear();
            return kItem | kPlainBody;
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
                budget_.add_text(text_.size());
                make_room_for_one(texts_, KeptBudget::kMaxTexts);
                texts_.push_back(text_);
                break;
            default:
                break;
        }
    }

    void on_text(std::string_view text) override {
        if (in_text_) raw_.append(text);
    }

    // What the events of the body would do: a <t> counts, inside <is> too, unless within a
    // phonetic run.
    void on_plain_body(PlainBody shape, Namespace ns, bool, std::string_view text) override {
        if (ns == Namespace::Spreadsheet && shape != PlainBody::Value && phonetic_depth_ == 0)
            append_unescaped(text_, text);
    }

  private:
    TextStore& texts_;
    KeptBudget& budget_;
    std::string text_;  // the item so far
    std::string raw_;   // the current <t>, escapes not yet decoded
    bool in_text_ = false;
    int phonetic_depth_ = 0;
};

}  // namespace

void read_shared_strings(const PartReading& part, TextStore& texts, KeptBudget& budget) {
    // "<si><t>...</t></si>" takes 16 bytes besides the text: never fewer items than the hint
    // allows for, so the table is not copied while it grows; see read_worksheet. No more than
    // the budget lets through.
    texts.reserve(texts.size() + std::min(part.size_hint / kBytesPerItemHint,
                                          std::uint64_t{KeptBudget::kMaxTexts}));
    const std::size_t before = texts.size();
    const KeptBudget budget_before = budget;
    read_xml_part(
        part, [&] { return SharedStringsHandler(texts, budget); },
        [&] {
            texts.resize(before);
            budget = budget_before;
        });
}

}  // namespace velquor::cards::xlsx
