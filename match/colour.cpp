/*
 * Manages the heap block of longer colour values and the names kept by the index. A value's size
 * alone tells whether its components lie inline or in the block, so storage and size must change
 * together. Names go to one of two lists by kind, and the reference returned records both the list
 * and the position for the later lookup.
 */
#include "match/colour.h"

#include <algorithm>
#include <bit>
#include <new>
#include <utility>

#include "core/error.h"

namespace velquor {
namespace {

// The room of the heap block that holds `size` components, for more than three: a power of two,
// so that it need not be stored.
std::size_t spill_capacity(std::size_t size) { return std::bit_ceil(size); }

}  // namespace

ColourValue::ColourValue(const ColourValue& other) : size_(other.size_) {
    if (other.is_inline()) {
        inline_ = other.inline_;
    } else {
        // Allocates the rounded-up room, not the bare size, because later appends infer the room
        // from the size: five components need a block of eight.
        spill_ = new Component[spill_capacity(size_)];
        std::copy(other.begin(), other.end(), spill_);
    }
}

ColourValue& ColourValue::operator=(const ColourValue& other) {
    // The copy is complete before the old value is released, so a failed allocation leaves this
    // one unchanged.
    if (this != &other) *this = ColourValue(other);
    return *this;
}

ColourValue& ColourValue::operator=(ColourValue&& other) noexcept {
    if (this != &other) {
        this->~ColourValue();
        new (this) ColourValue(std::move(other));
    }
    return *this;
}

void ColourValue::push_back_spilled(Component c) {
    // Room runs out at three and then at each power of two: a fifth component moves four into a
    // block of eight.
    if (size_ == kInline || size_ == spill_capacity(size_)) {
        Component* grown = new Component[spill_capacity(size_ + 1)];
        std::copy(begin(), end(), grown);
        // The old block is freed only after the copy, and spill_ is set last because it shares its
        // bytes with the inline components.
        if (!is_inline()) delete[] spill_;
        spill_ = grown;
    }
    spill_[size_++] = c;
}

bool operator==(const ColourValue& a, const ColourValue& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

Name to_name(const NameView& name) {
    if (const auto* text = std::get_if<std::string_view>(&name)) return std::string(*text);
    return std::get<double>(name);
}

ColourIndex::ColourIndex(std::initializer_list<ColourEntry> entries) {
    entries_.reserve(entries.size());
    for (const ColourEntry& entry : entries) push_back(entry);
}

ColourIndex::NameRef ColourIndex::keep_name(const NameView& name) {
    const auto* text = std::get_if<std::string_view>(&name);
    const std::size_t count = text ? texts_.size() : numbers_.size();
    // A position of 2^31 would run into the bit that marks number names.
    if (count >= kNumberName)
        throw Error(Fault::card_file_too_large, "the card has too many colour names");
    if (text) {
        texts_.push_back(*text);
    } else {
        numbers_.push_back(std::get<double>(name));
    }
    return static_cast<NameRef>(count) | (text ? 0 : kNumberName);
}

NameView ColourIndex::name(std::size_t i) const {
    const NameRef name = entries_[i].name;
    if (name & kNumberName) return numbers_[name & ~kNumberName];
    return texts_[name];
}

}  // namespace velquor
