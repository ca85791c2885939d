// The EXIF orientation a JPEG's own bytes give (the camera's turn, 1 to 8), for the decoders
// that do not apply it themselves: Windows' JPEG decoder under Wine reports no metadata.
#pragma once

#include <span>

namespace velquor::app {

// The Orientation tag (0x0112) of the first EXIF block's first image directory, 1 to 8; 1 where
// the bytes hold no JPEG, no EXIF block, no such tag, or one out of its range or cut short.
int exif_orientation(std::span<const unsigned char> jpeg);

}  // namespace velquor::app
