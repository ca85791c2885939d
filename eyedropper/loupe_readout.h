// The names behind the loupe's readout: the namer the window supplies, asked for the pixel aimed
// at at most once for each pass of the event loop, so that a card of a million colours keeps up
// with the pointer and names the pixel exactly once the pointer rests.
#pragma once

#include <QObject>

#include "eyedropper/pixel_namer.h"

namespace velquor {

class Loupe;

class LoupeReadout : public QObject {
  public:
    // Names by `namer` from now on. Belongs to `loupe`.
    LoupeReadout(PixelNamer namer, Loupe& loupe);

    // The loupe aims at another pixel: its name follows.
    void aimed();

  private:
    void name_now();

    Loupe& loupe_;
    PixelNamer namer_;
    bool naming_queued_ = false;
};

}  // namespace velquor
