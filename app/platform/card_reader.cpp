#include "app/platform/card_reader.h"

#include <QMetaObject>
#include <QPointer>

namespace velquor::app {

CardReader::CardReader(QObject* parent, cards::CardReadService::Reader reader)
    : QObject(parent), service_(std::make_unique<cards::CardReadService>(std::move(reader))) {}

// The service's thread ends first, so that nothing is posted to this object once it is going.
CardReader::~CardReader() { service_.reset(); }

void CardReader::read(const cards::ActiveCard& card, QObject* receiver, bool with_view, Done done) {
    QPointer<QObject> alive(receiver);
    service_->read(card,
                   [this, alive, with_view, done = std::move(done)](
                       std::shared_ptr<const cards::ReadCard> read, std::exception_ptr failure) {
                       if (read && with_view) read->view();
                       // Posted to this object, which outlives the service's thread; the receiver
                       // is looked at only on the event-loop thread.
                       QMetaObject::invokeMethod(
                           this,
                           [alive, done, read = std::move(read), failure] {
                               if (alive) done(read, failure);
                           },
                           Qt::QueuedConnection);
                   });
}

}  // namespace velquor::app
