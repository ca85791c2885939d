// A file mapping that survives the file being cut short. On POSIX systems another program may
// truncate a file while it is mapped (a spreadsheet program saving over the card), and a read of
// a page beyond the new end raises SIGBUS, which would end the process. While a guard is alive,
// such a read finds zeros instead: the guard puts zero pages over the rest of its mapping and
// notes that the file was cut short, so the reader ends on bytes that make no card and the
// caller refuses what it read. Windows does not let a mapped file shrink and needs no guard.
#pragma once

#ifndef _WIN32

#include <cstddef>

namespace velquor::cards {

class MappingGuard {
  public:
    // Guards the mapping of `size` bytes at `begin` until the guard is destroyed, which must
    // happen before the mapping is unmapped. Installs the process's SIGBUS handler the first
    // time; a SIGBUS outside every guarded mapping goes on to the handler that was there before.
    MappingGuard(const void* begin, std::size_t size);
    ~MappingGuard();
    MappingGuard(const MappingGuard&) = delete;
    MappingGuard& operator=(const MappingGuard&) = delete;

    // Whether a read fell beyond the file's end, so that the mapping now holds zeros there.
    bool cut_short() const;

  private:
    std::size_t slot_;
};

}  // namespace velquor::cards

#endif
