/*
 * Folds repeated aims into one name lookup, deferred by a zero-delay timer.
 */
#include "eyedropper/loupe_readout.h"

#include <QTimer>

#include "eyedropper/loupe.h"

namespace velquor {

LoupeReadout::LoupeReadout(PixelNamer namer, Loupe& loupe)
    : QObject(&loupe), loupe_(loupe), namer_(std::move(namer)) {}

void LoupeReadout::aimed() {
    if (naming_queued_) return;
    naming_queued_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before naming, so an aim during the lookup queues another.
        naming_queued_ = false;
        name_now();
    });
}

// Reads the colour only now, so the latest aim is named.
void LoupeReadout::name_now() { loupe_.show_name(namer_(loupe_.named_colour())); }

}  // namespace velquor
