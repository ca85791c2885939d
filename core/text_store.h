// Many texts in one character buffer with the end of each: a card of a million cells keeps its
// texts in two blocks of memory rather than a string (and often a heap block) for each. Used
// like a vector of texts that hands out views.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "core/large_pages.h"

namespace velquor {

class TextStore {
  public:
    // All texts together hold at most this many bytes, and there are fewer texts than this: a
    // text's end and a cell's text index are 32-bit. Beyond it push_back throws Error.
    static constexpr std::size_t kMaxBytes = UINT32_MAX;

    TextStore() = default;
    TextStore(const TextStore& other);
    TextStore(TextStore&& other) noexcept;
    TextStore& operator=(const TextStore& other);
    TextStore& operator=(TextStore&& other) noexcept;

    // Appends a copy of `text`, which may be a view of a text already stored.
    void push_back(std::string_view text) {
        const std::size_t used = byte_count();
        // The buffer never grows beyond kMaxBytes, so a text that fits is within the limit.
        if (text.size() > byte_capacity_ - used || ends_.size() >= kMaxBytes) {
            push_back_growing(text);
            return;
        }
        // A text of no bytes may come as a null view, which memcpy must not be given.
        if (!text.empty()) std::memcpy(chars_.get() + used, text.data(), text.size());
        ends_.push_back(static_cast<std::uint32_t>(used + text.size()));
    }
    void emplace_back(std::string_view text) { push_back(text); }

    std::string_view operator[](std::size_t i) const {
        const std::uint32_t begin = i == 0 ? 0 : ends_[i - 1];
        return {chars_.get() + begin, ends_[i] - begin};
    }
    std::string_view back() const { return (*this)[size() - 1]; }

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    // Room for `count` texts (their bytes grow as they come).
    void reserve(std::size_t count) { reserve_in_large_pages(ends_, count); }
    std::size_t capacity() const { return ends_.capacity(); }
    // Keeps the first `count` texts, or adds empty ones up to `count`.
    void resize(std::size_t count);
    void clear() { resize(0); }

    // The bytes of all texts together.
    std::size_t byte_count() const { return ends_.empty() ? 0 : ends_.back(); }

    friend bool operator==(const TextStore& a, const TextStore& b);

  private:
    struct Free {
        void operator()(char* p) const { std::free(p); }
    };

    void push_back_growing(std::string_view text);
    void grow_to(std::size_t byte_capacity);

    // malloc'd so that it can grow by realloc, which moves large blocks by remapping their
    // pages rather than copying them, and never needs the old and the new block at once.
    std::unique_ptr<char, Free> chars_;
    std::size_t byte_capacity_ = 0;
    std::vector<std::uint32_t> ends_;  // the end of text i; text i begins where i - 1 ends
};

}  // namespace velquor
