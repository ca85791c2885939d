#include "core/heap_reuse.h"

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velquor {

namespace {

std::mutex scopes_mutex;
int open_scopes = 0;

#if defined(__GLIBC__)
// glibc's default number of blocks it may map on their own.
constexpr int kDefaultMappedBlocks = 65536;
void allow_mapped_blocks(bool allow) { mallopt(M_MMAP_MAX, allow ? kDefaultMappedBlocks : 0); }
#else
void allow_mapped_blocks(bool) {}
#endif

}  // namespace

HeapReuseScope::HeapReuseScope() {
    const std::lock_guard<std::mutex> lock(scopes_mutex);
    if (open_scopes++ == 0) allow_mapped_blocks(false);
}

HeapReuseScope::~HeapReuseScope() {
    const std::lock_guard<std::mutex> lock(scopes_mutex);
    if (--open_scopes == 0) allow_mapped_blocks(true);
}

}  // namespace velquor
