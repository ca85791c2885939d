// An open-addressing hash table from keys to their positions in an ordered list kept elsewhere.
// The card maps keep their entries in insertion order in a plain vector; this table only finds
// an entry's position by key, with no allocation per entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/large_pages.h"

namespace velquor::cards {

class PositionTable {
  public:
    explicit PositionTable(std::size_t expected = 0) { rehash(capacity_for(expected)); }

    // The position of the key whose hash is `hash` and for which `equal_at(position)` holds;
    // when none is stored yet, stores `new_position` under it and returns nothing.
    template <class EqualAt>
    std::optional<std::uint32_t> find_or_add(std::uint64_t hash, EqualAt&& equal_at,
                                             std::uint32_t new_position) {
        const std::uint32_t short_hash = shorten(hash);
        for (std::size_t i = short_hash & mask_;; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (slot.position == kEmpty) {
                slot = {new_position, short_hash};
                if (++size_ * 2 > slots_.size()) rehash(slots_.size() * 2);
                return std::nullopt;
            }
            if (slot.hash == short_hash && equal_at(slot.position)) return slot.position;
        }
    }

    // Asks for the slot where a probe for `hash` starts to be brought into the cache: on a large
    // card each probe misses the cache, and several misses can then overlap.
    void prefetch(std::uint64_t hash) const {
#if defined(__GNUC__) || defined(__clang__)
        __builtin_prefetch(&slots_[shorten(hash) & mask_]);
#else
        (void)hash;
#endif
    }

  private:
    static constexpr std::uint32_t kEmpty = UINT32_MAX;
    static std::uint32_t shorten(std::uint64_t hash) {
        return static_cast<std::uint32_t>(hash ^ (hash >> 32));
    }

    struct Slot {
        std::uint32_t position = kEmpty;
        std::uint32_t hash = 0;
    };

    static std::size_t capacity_for(std::size_t expected) {
        std::size_t capacity = 16;
        while (capacity < expected * 2) capacity *= 2;
        return capacity;
    }

    void rehash(std::size_t capacity) {
        std::vector<Slot> old;
        reserve_in_large_pages(old, capacity);
        old.resize(capacity);
        old.swap(slots_);
        mask_ = capacity - 1;
        for (const Slot& slot : old) {
            if (slot.position == kEmpty) continue;
            std::size_t i = slot.hash & mask_;
            while (slots_[i].position != kEmpty) i = (i + 1) & mask_;
            slots_[i] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
};

// How many items ahead for_each_prefetched computes hashes.
inline constexpr std::size_t kPrefetchAhead = 8;

// Calls visit(i, hash_at(i)) for every i below `count`, in order, computing each hash
// kPrefetchAhead items ahead and prefetching its slot in `table`. hash_at(i + kPrefetchAhead)
// runs after visit(i), so a ring of kPrefetchAhead items can carry what hash_at computed.
template <class HashAt, class Visit>
void for_each_prefetched(const PositionTable& table, std::size_t count, HashAt&& hash_at,
                         Visit&& visit) {
    constexpr std::size_t kAhead = kPrefetchAhead;
    std::uint64_t hashes[kAhead];
    for (std::size_t i = 0; i < count && i < kAhead; ++i) {
        hashes[i] = hash_at(i);
        table.prefetch(hashes[i]);
    }
    for (std::size_t i = 0; i < count; ++i) {
        visit(i, hashes[i % kAhead]);
        if (i + kAhead < count) {
            hashes[i % kAhead] = hash_at(i + kAhead);
            table.prefetch(hashes[i % kAhead]);
        }
    }
}

// Spreads the bits of one 64-bit word (the splitmix64 finaliser); hashes are combined with it.
inline std::uint64_t mix_hash(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

}  // namespace velquor::cards
