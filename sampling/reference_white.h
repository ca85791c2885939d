// A photo's colours corrected for the light it was taken in, from a white the user points at:
// a sheet of white paper in the photo, as paint makers ask their customers to hold beside the
// wall. The white's own colour is the light's; Bradford's chromatic adaptation from it to D65
// (Little CMS's) turns that white into sRGB's white, and every other colour with it.
#pragma once

#include "core/colour8.h"

namespace velquor {

class ReferenceWhite {
  public:
    // Throws Error where `white` is too dark to stand for a white (CIE Y below 2 %): a shadow
    // or black would stretch every colour beyond the screen's.
    explicit ReferenceWhite(Colour8 white);

    Colour8 white() const { return white_; }
    // `colour` as it would look in daylight (D65): the white itself comes out as 255, 255, 255;
    // a colour beyond sRGB is held at its edge, each component rounded.
    Colour8 corrected(Colour8 colour) const;

  private:
    Colour8 white_;
    double white_xyz_[3];  // the white's CIE XYZ in the ICC connection space (D50)
};

}  // namespace velquor
