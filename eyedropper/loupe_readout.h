// The card behind the loupe's readout: read once when the overlay opens, on a thread of the
// pool, with the reader and budgets of "确定"; then asked for the nearest name of the pixel
// aimed at, at most once for each pass of the event loop, so that a card of a million colours
// keeps up with the pointer and names the pixel exactly once the pointer rests. A card that
// cannot be read names nothing and says nothing: its failures are for "确定" to tell.
#pragma once

#include <memory>

#include <QFutureWatcher>
#include <QObject>

#include "match/colour.h"
#include "match/match_run.h"

namespace velquor {

class Loupe;

class LoupeReadout : public QObject {
  public:
    // Starts reading the card through `load` at once. Belongs to `loupe`.
    LoupeReadout(CardLoader load, Loupe& loupe);

    // The loupe aims at another pixel: its name follows.
    void aimed();

  private:
    void name_now();

    Loupe& loupe_;
    QFutureWatcher<std::shared_ptr<const ColourIndex>> reading_;
    std::shared_ptr<const ColourIndex> index_;
    bool naming_queued_ = false;
};

}  // namespace velquor
