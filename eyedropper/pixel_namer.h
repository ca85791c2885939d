// What the loupe says of the pixel it aims at, from whatever the program names colours by.
#pragma once

#include <functional>
#include <optional>

#include "core/colour8.h"
#include "match/nearest_name.h"

namespace velquor {

// The name, card colour and closeness for a colour of the screen; nothing where there is none.
// Called on the event-loop thread, at most once for each pass of the event loop.
using PixelNamer = std::function<std::optional<NearestName>(Colour8)>;

}  // namespace velquor
