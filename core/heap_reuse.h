// Large blocks freed and allocated in turn reuse the same memory while a scope lives.
#pragma once

namespace velquor {

// A card load allocates blocks of tens of megabytes one after another and frees some of them
// on the way (the sheet's cells go before the colour index is built). glibc gives each such
// block a mapping of its own and unmaps it when freed, so the next block faults in fresh pages
// one by one. While a HeapReuseScope lives, large blocks come from the heap instead, where a
// freed block's pages, already faulted in, serve the next. Elsewhere it does nothing. Scopes
// may nest and overlap across threads; the last to end restores the default.
class HeapReuseScope {
  public:
    HeapReuseScope();
    ~HeapReuseScope();
    HeapReuseScope(const HeapReuseScope&) = delete;
    HeapReuseScope& operator=(const HeapReuseScope&) = delete;
};

}  // namespace velquor
