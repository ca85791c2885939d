// The windows' side of the card read service: a card read off the event-loop thread reaches the
// window that asked for it on the event-loop thread, and not at all once that window is gone.
#pragma once

#include <exception>
#include <functional>
#include <memory>

#include <QObject>

#include "cards/card_read_service.h"

namespace velquor::app {

class CardReader : public QObject {
  public:
    using Done = std::function<void(std::shared_ptr<const cards::ReadCard> card,
                                    std::exception_ptr failure)>;
    // `reader` reads a card's file; by default as "确定" does.
    explicit CardReader(QObject* parent = nullptr, cards::CardReadService::Reader reader =
                                                       cards::CardReadService::default_reader());
    ~CardReader() override;

    // Reads `card` (or takes the one kept) and calls `done` on the event-loop thread, unless
    // `receiver` has been destroyed by then. `with_view`: the card as the card view shows it is
    // made on the reading thread too.
    void read(const cards::ActiveCard& card, QObject* receiver, bool with_view, Done done);

  private:
    std::unique_ptr<cards::CardReadService> service_;
};

}  // namespace velquor::app
