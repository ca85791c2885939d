// The text of a shared string (<si>) or of a cell's inline string (<is>), which may come as
// rich-text runs: the <t> elements joined, those inside a phonetic run (<rPh>) left out, the
// _xHHHH_ escapes decoded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cards/sheet/kept_budget.h"
#include "cards/xml/escapes.h"
#include "cards/xml/xml_events.h"

namespace velquor::cards::xlsx {

class RichText {
  public:
    // The codes RichText gives the elements inside a string that matter to its text; a handler
    // numbers its own elements from kFirstFreeCode and hands every code back to end().
    static constexpr xml::ElementCode kPhonetic = 1;
    static constexpr xml::ElementCode kText = 2;
    static constexpr xml::ElementCode kFirstFreeCode = 3;

    // A new string begins: its text so far is empty.
    void begin() { text_.clear(); }

    // An element in the string's namespace starts: its code, or 0 when it is nothing to the text.
    xml::ElementCode start(std::string_view local) {
        if (local == "rPh") {
            ++phonetic_depth_;
            return kPhonetic;
        }
        if (local == "t" && phonetic_depth_ == 0) {
            in_text_ = true;
            raw_.clear();
            return kText;
        }
        return 0;
    }
    // An element ends; codes that are not RichText's own change nothing.
    void end(xml::ElementCode code) {
        if (code == kText) {
            KeptBudget::check_text_length(text_.size() + raw_.size());
            xml::append_unescaped(text_, raw_);
            in_text_ = false;
        } else if (code == kPhonetic) {
            --phonetic_depth_;
        }
    }
    void characters(std::string_view text) {
        if (!in_text_) return;
        KeptBudget::check_text_length(raw_.size() + text.size());
        raw_.append(text);
    }

    const std::string& text() const { return text_; }

  private:
    std::string text_;  // the string so far
    std::string raw_;   // the current <t>, escapes not yet decoded
    bool in_text_ = false;
    int phonetic_depth_ = 0;
};

}  // namespace velquor::cards::xlsx
