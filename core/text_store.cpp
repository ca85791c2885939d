/*
 * Keeps the texts back to back in one malloc'd buffer, with `ends_` recording where each stops.
 * The last end is thus the count of bytes in use, while `byte_capacity_` is the count allocated. A
 * text that does not fit comes through push_back_growing, which enlarges the buffer by realloc;
 * shrinking the store keeps the buffer for later texts.
 */
#include "core/text_store.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "core/error.h"

namespace velquor {

TextStore::TextStore(const TextStore& other) : ends_(other.ends_) {
    grow_to(other.byte_count());
    if (other.byte_count() > 0) std::memcpy(chars_.get(), other.chars_.get(), other.byte_count());
}

// The capacity and ends are reset along with the pointer, which leaves `other` a usable empty
// store.
TextStore::TextStore(TextStore&& other) noexcept
    : chars_(std::move(other.chars_)),
      byte_capacity_(std::exchange(other.byte_capacity_, 0)),
      ends_(std::exchange(other.ends_, {})) {}

// The copy is complete before anything here changes, so a failed allocation leaves this store as
// it was.
TextStore& TextStore::operator=(const TextStore& other) {
    if (this != &other) *this = TextStore(other);
    return *this;
}

TextStore& TextStore::operator=(TextStore&& other) noexcept {
    chars_ = std::move(other.chars_);
    byte_capacity_ = std::exchange(other.byte_capacity_, 0);
    ends_ = std::exchange(other.ends_, {});
    return *this;
}

void TextStore::push_back_growing(std::string_view text) {
    const std::size_t used = byte_count();
    if (text.size() > kMaxBytes - used || ends_.size() >= kMaxBytes)
        throw Error(Fault::card_file_too_large,
                    "the texts take more than 4 GiB; not a colour card");
    // `text` may lie in this store: find it again after the buffer moves.
    const char* const old = chars_.get();
    const bool inside = old && text.data() >= old && text.data() < old + used;
    const std::size_t at = inside ? static_cast<std::size_t>(text.data() - old) : 0;
    // A capacity of 40 doubles to 80, but if 100 bytes are needed the buffer grows to 100.
    const std::size_t doubled = byte_capacity_ < 32 ? 64 : 2 * byte_capacity_;
    grow_to(std::min(kMaxBytes, std::max(used + text.size(), doubled)));
    if (inside) text = {chars_.get() + at, text.size()};
    if (!text.empty()) std::memcpy(chars_.get() + used, text.data(), text.size());
    ends_.push_back(static_cast<std::uint32_t>(used + text.size()));
}

void TextStore::resize(std::size_t count) {
    // Ends {3, 5} resized to three texts become {3, 5, 5}.
    ends_.resize(count, static_cast<std::uint32_t>(byte_count()));  // added texts are empty
}

void TextStore::grow_to(std::size_t byte_capacity) {
    if (byte_capacity <= byte_capacity_) return;
    void* grown = std::realloc(chars_.get(), byte_capacity);
    // A failed realloc leaves the old block valid and still owned by `chars_`.
    if (!grown) throw std::bad_alloc();
    (void)chars_.release();
    // realloc has already disposed of the old block, so without the release above this would free
    // it again.
    chars_.reset(static_cast<char*>(grown));
    byte_capacity_ = byte_capacity;
}

bool operator==(const TextStore& a, const TextStore& b) {
    // Equal ends imply equal byte counts, so memcmp stays within both buffers.
    return a.ends_ == b.ends_ && (a.byte_count() == 0 ||
                                  std::memcmp(a.chars_.get(), b.chars_.get(), a.byte_count()) == 0);
}

}  // namespace velquor
