// Shared colour types: a card's colour value, a colour's name and the colour index.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/large_pages.h"
#include "core/text_store.h"

namespace velquor {

using Component = std::int64_t;

// A colour value as a card gives it: R, G, B in the usual case, but a card cell may hold any
// number of components, and the distances must be able to refuse such a value. Up to three
// components are kept inline, more in a heap block of their own: 32 bytes a value, so a card of
// a million colours costs no allocation per colour.
class ColourValue {
  public:
    ColourValue() = default;
    ColourValue(std::initializer_list<Component> components) {
        for (Component c : components) push_back(c);
    }
    ColourValue(const ColourValue& other);
    ColourValue(ColourValue&& other) noexcept : size_(other.size_) {
        if (other.is_inline()) {
            inline_ = other.inline_;
        } else {
            spill_ = other.spill_;
            other.size_ = 0;
            other.inline_ = {};
        }
    }
    ColourValue& operator=(const ColourValue& other);
    ColourValue& operator=(ColourValue&& other) noexcept;
    ~ColourValue() {
        if (!is_inline()) delete[] spill_;
    }

    void push_back(Component c) {
        if (size_ < kInline)
            inline_[size_++] = c;
        else
            push_back_spilled(c);
    }
    std::size_t size() const { return size_; }
    Component operator[](std::size_t i) const { return begin()[i]; }
    const Component* begin() const { return is_inline() ? inline_.data() : spill_; }
    const Component* end() const { return begin() + size_; }

    friend bool operator==(const ColourValue& a, const ColourValue& b);

  private:
    static constexpr std::size_t kInline = 3;
    bool is_inline() const { return size_ <= kInline; }
    void push_back_spilled(Component c);

    union {
        std::array<Component, kInline> inline_{};
        Component* spill_;  // all components once there are more than three; room for
                            // spill_capacity(size_)
    };
    std::size_t size_ = 0;
};

// A colour's name: a text (UTF-8) where the card's name cell is text, else the cell's number.
using Name = std::variant<std::string, double>;
// A name as the colour index hands it out: the text stays in the index.
using NameView = std::variant<std::string_view, double>;

Name to_name(const NameView& name);

// One entry of the colour index, as the index hands it out: views into the index, valid while
// it lives unchanged. Also what an index is built from ({{255, 0, 0}, "Red"}).
struct ColourEntry {
    const ColourValue& rgb;
    NameView name;
};

// The colour index: one entry per distinct colour value, in order of first occurrence; names
// are distinct. Values are kept in one table and text names in one text store, so that a card
// of a million colours costs a few blocks of memory rather than one or two per colour.
class ColourIndex {
  public:
    ColourIndex() = default;
    ColourIndex(std::initializer_list<ColourEntry> entries);

    // How an entry refers to its name: the position of a text in the index's texts, or
    // kNumberName with the position of a number among its number names. The card map refers to
    // its names in the same way, so that a text name passes from the map to the index unchanged
    // (name_at) once the index takes over the map's texts.
    using NameRef = std::uint32_t;
    static constexpr NameRef kNumberName = NameRef{1} << 31;  // texts are fewer than this
    // A copy of `name`, kept by the index.
    NameRef keep_name(const NameView& name);
    // The text at `text` of the store that use_texts will hand over (below 2^31).
    static NameRef name_at(std::size_t text) { return static_cast<NameRef>(text); }
    // Takes `texts` as the index's text names, in place of any kept so far: for an index whose
    // text names all came from name_at, so that a card's names need not be copied.
    void use_texts(TextStore texts) { texts_ = std::move(texts); }

    void push_back(ColourValue rgb, NameRef name) { entries_.push_back({std::move(rgb), name}); }
    void push_back(const ColourEntry& entry) { push_back(entry.rgb, keep_name(entry.name)); }
    void set_name(std::size_t i, NameRef name) { entries_[i].name = name; }
    // How many of the card's colours gave a value an earlier one had, and so were merged into
    // it (the card view says so beside its count).
    void set_merged(std::size_t merged) { merged_ = merged; }
    std::size_t merged() const { return merged_; }
    void reserve(std::size_t count) { reserve_in_large_pages(entries_, count); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const ColourValue& rgb(std::size_t i) const { return entries_[i].rgb; }
    NameView name(std::size_t i) const;
    bool has_number_name(std::size_t i) const { return entries_[i].name & kNumberName; }

    ColourEntry operator[](std::size_t i) const { return {rgb(i), name(i)}; }
    ColourEntry front() const { return (*this)[0]; }
    ColourEntry back() const { return (*this)[size() - 1]; }

    class Iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = ColourEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = ColourEntry;

        Iterator(const ColourIndex* index, std::size_t i) : index_(index), i_(i) {}
        ColourEntry operator*() const { return (*index_)[i_]; }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        Iterator operator++(int) { return {index_, i_++}; }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.i_ == b.i_; }

      private:
        const ColourIndex* index_;
        std::size_t i_;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

  private:
    struct Stored {
        ColourValue rgb;
        NameRef name;
    };
    std::vector<Stored> entries_;
    TextStore texts_;
    std::vector<double> numbers_;
    std::size_t merged_ = 0;
};

}  // namespace velquor
