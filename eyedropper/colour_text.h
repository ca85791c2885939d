// The colour text that a pick writes into the swatch.
#pragma once

#include <string>

namespace velquor {

// "#" and two lower-case hexadecimal digits for each of R, G, B (each 0 to 255).
std::string picked_colour_text(int r, int g, int b);

}  // namespace velquor
