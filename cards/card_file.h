// A card file opened read-only and mapped into memory, so that the readers check its header and
// directories before the rest of it is ever read, and a large file is never copied whole.
#pragma once

#include <cstdint>
#include <span>
#include <string>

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

  private:
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
#ifdef _WIN32
    void* mapping_ = nullptr;
#endif
};

}  // namespace velquor::cards
