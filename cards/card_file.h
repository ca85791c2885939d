// A card file opened read-only and mapped into memory, so that the readers check its header and
// directories before the rest of it is ever read, and a large file is never copied whole.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "cards/mapping_guard.h"

namespace velquor::cards {

class CardFile {
  public:
    // Files larger than this are refused before anything is read: no card comes near it.
    static constexpr std::uint64_t kMaxBytes = std::uint64_t{1} << 30;

    // Opens `path` (UTF-8) without blocking and maps it. Anything that is not a regular file (a
    // folder, a named pipe, a device) is refused before it is opened. Throws CardError saying
    // why the file cannot be read: no such file, permission denied, a symbolic-link loop...
    explicit CardFile(const std::string& path);
    ~CardFile();
    CardFile(const CardFile&) = delete;
    CardFile& operator=(const CardFile&) = delete;

    std::span<const unsigned char> bytes() const { return {data_, size_}; }
    const std::string& path() const { return path_; }

    // Whether another program changed the file since it was opened: its size or the time of its
    // last write differ, or it was cut short while mapped (the bytes beyond its new end read as
    // zeros). What was read from bytes() is then a mixture of two versions, or of one and zeros.
    // A file replaced under its name (saved to a new file and renamed) is not changed: this one
    // still holds the version that was opened.
    bool changed() const;

  private:
    std::string path_;
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
    std::uint64_t opened_size_ = 0;
    std::int64_t opened_write_time_ = 0;  // in the platform's units
#ifdef _WIN32
    void* handle_ = nullptr;
    void* mapping_ = nullptr;
#else
    int fd_ = -1;
    std::unique_ptr<MappingGuard> guard_;
#endif
};

}  // namespace velquor::cards
