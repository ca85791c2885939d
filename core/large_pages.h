// Memory that a large card fills in bulk, megabytes at a time. Each 4 KiB page costs a fault when
// first written, more than filling it takes; where the kernel can back such memory with 2 MiB
// pages, one fault does for 512, and lookups spread over it miss the address cache less.
#pragma once

#include <cstddef>
#include <vector>

namespace velquor {

inline constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

// Asks the kernel (Linux; elsewhere nothing) to back the whole 2 MiB pages that lie inside
// [data, data + bytes) with large pages. A hint: memory that stays in small pages works the same.
void advise_large_pages(const void* data, std::size_t bytes);

// Room for `count` elements in `v`, its block backed by large pages where it holds any.
template <class T>
void reserve_in_large_pages(std::vector<T>& v, std::size_t count) {
    v.reserve(count);
    if (v.capacity() * sizeof(T) >= 2 * kLargePageBytes)
        advise_large_pages(v.data(), v.capacity() * sizeof(T));
}

}  // namespace velquor
