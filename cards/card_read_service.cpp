/*
 * Queues card requests from other threads and answers them one by one on a worker thread, passing
 * each callback a card or the exception that stopped it. read() and the destructor share the queue
 * and the stop flag with serve() under the mutex. serve() hands each request to card_for(), which
 * runs the reader unless a kept card's stamp still matches the file.
 */
#include "cards/card_read_service.h"

#include <filesystem>
#include <system_error>

#include "cards/card_loader.h"

namespace velquor::cards {

const CardViewCard& ReadCard::view() const {
    // If card_view_card throws, the flag stays unset and the next call tries again.
    std::call_once(view_made_, [this] { view_ = card_view_card(colors_); });
    return view_;
}

std::optional<CardReadService::Stamp> CardReadService::stamp_of(const std::string& path) {
    const std::filesystem::path file(std::u8string(path.begin(), path.end()));
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    const auto modified = std::filesystem::last_write_time(file, error);
    if (error) return std::nullopt;
    return Stamp{size, static_cast<std::int64_t>(modified.time_since_epoch().count())};
}

const ScreenColours& ReadCard::screen() const {
    std::call_once(screen_made_, [this] { screen_ = screen_colours(colors_); });
    return screen_;
}

CardReadService::Reader CardReadService::default_reader() {
    return [](const std::string& path) { return load_card(path); };
}

CardReadService::CardReadService(Reader reader)
    : reader_(std::move(reader)), thread_([this] { serve(); }) {}

CardReadService::~CardReadService() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex so that serve() cannot miss it between testing its condition and
        // going to sleep.
        stopping_ = true;
        requests_.clear();
    }
    wake_.notify_one();
    thread_.join();
}

void CardReadService::read(ActiveCard card, Done done) {
    {
        const std::lock_guard lock(mutex_);
        requests_.push_back({std::move(card), std::move(done)});
    }
    wake_.notify_one();
}

void CardReadService::serve() {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
            if (stopping_) return;
            request = std::move(requests_.front());
            requests_.pop_front();
        }
        // The mutex is released by now, so read() can queue more requests while a slow card loads.
        std::shared_ptr<const ReadCard> card;
        std::exception_ptr failure;
        try {
            card = card_for(request.card);
        } catch (...) {
            failure = std::current_exception();
        }
        // Called outside the try block: `done` must not throw, since an exception leaving the
        // thread's function ends the program.
        request.done(std::move(card), failure);
    }
}

std::shared_ptr<const ReadCard> CardReadService::card_for(const ActiveCard& card) {
    // No card chosen, or the selector's empty entry: the loader says so, and nothing is kept.
    if (!card.dir_case || card.empty_entry_chosen)
        return std::make_shared<const ReadCard>(card.loader()());
    const std::string& path = *card.dir_case;
    const std::optional<Stamp> before = stamp_of(path);
    if (before) {
        const auto kept = kept_.find(path);
        if (kept != kept_.end() && kept->second.stamp == *before) return kept->second.card;
    }
    // Dropped before reading, so a reader that throws leaves no outdated card behind.
    kept_.erase(path);
    auto read = std::make_shared<const ReadCard>(reader_(path));
    // Kept only when the file is as it was when the read began: a card saved meanwhile is read
    // again next time.
    if (before && stamp_of(path) == before) kept_[path] = {*before, read};
    return read;
}

}  // namespace velquor::cards
