// Inflating a part on a worker thread a few chunks ahead of its reader, so that inflating and
// scanning a large part share the machine's cores.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "cards/package/zip_package.h"

namespace velquor::cards::package {

class InflateAhead {
  public:
    // Starts reading `part`, which must outlive this object and is read by the worker alone.
    explicit InflateAhead(PartStream& part);
    // Stops the worker (it finishes the chunk in hand) and waits for it.
    ~InflateAhead();
    InflateAhead(const InflateAhead&) = delete;
    InflateAhead& operator=(const InflateAhead&) = delete;

    // Like PartStream::read; an exception the worker met is thrown here, in order.
    std::size_t read(char* buffer, std::size_t capacity);

  private:
    struct Chunk {
        std::vector<char> bytes;
        std::size_t size = 0;  // 0: the end of the part, or the error
        std::exception_ptr error;
    };

    void work();

    PartStream& part_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Chunk> ready_;
    std::vector<std::vector<char>> free_;
    bool stop_ = false;
    Chunk current_;
    std::size_t taken_ = 0;  // bytes of current_ handed out
    bool finished_ = false;
    std::thread worker_;
};

}  // namespace velquor::cards::package
