// Cards read for the windows that show one (the card view, the eyedropper's loupe, and whatever
// else names colours from a card): each read once on a thread of the service's own, off the
// event loop, and kept while its file's size and modification time stay as they were, so that
// a card read for one window is not read again for the next. "确定" does not read through it:
// it reads the card afresh on every press, so that an edit made between runs always counts.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "cards/active_card.h"
#include "match/card_view.h"
#include "match/colour.h"
#include "match/de2000_ranking.h"

namespace velquor::cards {

// One card as read: its colour index and, made the first time a view asks for it, the card as
// the card view shows it.
class ReadCard {
  public:
    explicit ReadCard(ColourIndex colors) : colors_(std::move(colors)) {}

    const ColourIndex& colors() const { return colors_; }
    // Made on the first call, from whichever thread makes it; later calls wait for it.
    const CardViewCard& view() const;
    // Its screen colours with their CIELAB values, for naming by the eye; made as view() is.
    const ScreenColours& screen() const;

  private:
    ColourIndex colors_;
    mutable std::once_flag view_made_;
    mutable CardViewCard view_;
    mutable std::once_flag screen_made_;
    mutable ScreenColours screen_;
};

class CardReadService {
  public:
    // How a card's file becomes its index: the reader of "确定" unless a test gives another.
    using Reader = std::function<ColourIndex(const std::string& path)>;
    // The card read, or why it could not be (then `card` is null). Called on the service's
    // thread.
    using Done = std::function<void(std::shared_ptr<const ReadCard> card, std::exception_ptr)>;

    explicit CardReadService(Reader reader = default_reader());
    // Waits for the read under way; requests not yet started are dropped, their `done` not called.
    ~CardReadService();
    CardReadService(const CardReadService&) = delete;
    CardReadService& operator=(const CardReadService&) = delete;

    // Reads `card` (or takes the one kept, when its file has not changed since) and hands it to
    // `done`, in the order asked. A card that cannot be read is not kept: it is tried again on the
    // next request.
    void read(ActiveCard card, Done done);

    static Reader default_reader();

  private:
    struct Request {
        ActiveCard card;
        Done done;
    };
    // What a kept card's file was when it was read.
    struct Stamp {
        std::uintmax_t size;
        std::int64_t modified;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    struct Kept {
        Stamp stamp;
        std::shared_ptr<const ReadCard> card;
    };

    // The file's size and modification time, or nothing where they cannot be read (the read
    // that follows then says why).
    static std::optional<Stamp> stamp_of(const std::string& path);
    void serve();
    std::shared_ptr<const ReadCard> card_for(const ActiveCard& card);

    Reader reader_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> requests_;
    bool stopping_ = false;
    std::map<std::string, Kept> kept_;  // by path; touched on the service's thread alone
    std::thread thread_;                // last: started once everything above is made
};

}  // namespace velquor::cards
