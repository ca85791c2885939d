/*
 * A fixed set of buffers goes round between two threads: the worker takes one from `free_`, fills
 * it and queues it in `ready_`, and read() empties it and gives it back. The mutex guards both
 * queues and `stop_`; `current_`, `taken_` and `finished_` are used without it, so read() must not
 * be called from several threads at once.
 */
#include "cards/package/inflate_ahead.h"

#include <algorithm>
#include <cstring>

namespace velquor::cards::package {
namespace {

constexpr std::size_t kChunkBytes = std::size_t{1} << 20;
constexpr std::size_t kChunks = 4;  // a few MiB ahead evens out the two sides' pace

}  // namespace

InflateAhead::InflateAhead(PartStream& part) : part_(part) {
    for (std::size_t i = 0; i < kChunks; ++i) free_.emplace_back(kChunkBytes);
    // Started last, since the worker uses `free_` at once.
    worker_ = std::thread([this] { work(); });
}

InflateAhead::~InflateAhead() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, or the worker could miss the wake-up between testing `stop_` and
        // sleeping.
        stop_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void InflateAhead::work() {
    for (;;) {
        Chunk chunk;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stop_ || !free_.empty(); });
            if (stop_) return;
            chunk.bytes = std::move(free_.back());
            free_.pop_back();
        }
        try {
            // Short reads are topped up, so a chunk left partly empty means the end or an error.
            while (chunk.size < chunk.bytes.size()) {
                const std::size_t got =
                    part_.read(chunk.bytes.data() + chunk.size, chunk.bytes.size() - chunk.size);
                if (got == 0) break;
                chunk.size += got;
            }
        } catch (...) {
            chunk.error = std::current_exception();
        }
        const bool last = chunk.size < chunk.bytes.size() || chunk.error;
        {
            const std::lock_guard lock(mutex_);
            if (chunk.error && chunk.size > 0) {
                // What came before the error first, then the error.
                Chunk error;
                error.error = chunk.error;
                chunk.error = nullptr;
                ready_.push_back(std::move(chunk));
                ready_.push_back(std::move(error));
            } else {
                ready_.push_back(std::move(chunk));
            }
            // A 1.5 MiB part gives a full chunk, a half one and this empty one.
            if (last && ready_.back().size > 0) ready_.emplace_back();  // the end
        }
        changed_.notify_all();
        if (last) return;
    }
}

std::size_t InflateAhead::read(char* buffer, std::size_t capacity) {
    if (taken_ == current_.size) {
        if (finished_) return 0;
        std::unique_lock lock(mutex_);
        if (!current_.bytes.empty()) free_.push_back(std::move(current_.bytes));
        changed_.notify_all();
        changed_.wait(lock, [&] { return !ready_.empty(); });
        current_ = std::move(ready_.front());
        ready_.pop_front();
        taken_ = 0;
        if (current_.error) {
            // Set before throwing, so that a later call returns 0 instead of waiting for a worker
            // that has ended.
            finished_ = true;
            std::rethrow_exception(current_.error);
        }
        if (current_.size == 0) {
            finished_ = true;
            return 0;
        }
    }
    const std::size_t n = std::min(capacity, current_.size - taken_);
    std::memcpy(buffer, current_.bytes.data() + taken_, n);
    taken_ += n;
    return n;
}

}  // namespace velquor::cards::package
