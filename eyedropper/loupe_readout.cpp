/*
 * Reads a card on a pool thread and shows in the loupe the name nearest to the aimed colour. The
 * finished read and later calls from outside both go through aimed(), which queues a single
 * name_now() on the event loop.
 */
#include "eyedropper/loupe_readout.h"

#include <QPromise>
#include <QThreadPool>
#include <QTimer>

#include "eyedropper/loupe.h"
#include "match/nearest_name.h"

namespace velquor {

LoupeReadout::LoupeReadout(CardLoader load, Loupe& loupe) : QObject(&loupe), loupe_(loupe) {
    using Result = std::shared_ptr<const ColourIndex>;
    // The promise is shared with the reading thread, which may outlive the overlay.
    auto promise = std::make_shared<QPromise<Result>>();
    connect(&reading_, &QFutureWatcherBase::finished, this, [this] {
        // When load() threw, the future finishes without a result and result() must not be called;
        // index_ stays null, so aimed() keeps returning early.
        if (reading_.future().resultCount() == 0) return;
        index_ = reading_.future().result();
        aimed();
    });
    reading_.setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start([promise, load = std::move(load)] {
        try {
            promise->addResult(std::make_shared<const ColourIndex>(load()));
        } catch (...) {
            // Nothing to name with; "确定" tells the user why.
        }
        promise->finish();
    });
}

void LoupeReadout::aimed() {
    if (!index_ || naming_queued_) return;
    naming_queued_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared first, so that an aim arriving during naming queues another pass.
        naming_queued_ = false;
        name_now();
    });
}

void LoupeReadout::name_now() {
    const auto nearest = nearest_name(loupe_.aimed_colour(), *index_);
    if (!nearest) {
        loupe_.show_name(std::nullopt);
        return;
    }
    loupe_.show_name(*nearest);
}

}  // namespace velquor
