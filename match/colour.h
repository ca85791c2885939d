// Shared colour types: a card's colour value, a colour's name and the colour index.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

namespace velquor {

using Component = std::int64_t;

// A colour value as a card gives it: R, G, B in the usual case, but a card cell may hold any
// number of components, and the distances must be able to refuse such a value. Up to three
// components are kept inline, so a card of a million colours costs no allocation per colour.
class ColourValue {
  public:
    ColourValue() = default;
    ColourValue(std::initializer_list<Component> components) {
        for (Component c : components) push_back(c);
    }

    void push_back(Component c) {
        if (size_ < inline_.size()) {
            inline_[size_] = c;
        } else {
            if (size_ == inline_.size()) spill_.assign(inline_.begin(), inline_.end());
            spill_.push_back(c);
        }
        ++size_;
    }
    std::size_t size() const { return size_; }
    Component operator[](std::size_t i) const {
        return size_ <= inline_.size() ? inline_[i] : spill_[i];
    }
    const Component* begin() const {
        return size_ <= inline_.size() ? inline_.data() : spill_.data();
    }
    const Component* end() const { return begin() + size_; }

    friend bool operator==(const ColourValue& a, const ColourValue& b) {
        if (a.size_ != b.size_) return false;
        for (std::size_t i = 0; i < a.size_; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

  private:
    std::array<Component, 3> inline_{};
    std::size_t size_ = 0;
    std::vector<Component> spill_;  // all components, once there are more than three
};

// A colour's name: a text (UTF-8) where the card's name cell is text, else the cell's number.
using Name = std::variant<std::string, double>;

struct ColourEntry {
    ColourValue rgb;
    Name name;
};

// The colour index: one entry per distinct colour value, in order of first occurrence; names
// are distinct.
using ColourIndex = std::vector<ColourEntry>;

}  // namespace velquor
