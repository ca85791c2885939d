#include "sampling/reference_white.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>

#include "core/error.h"

namespace velquor {

namespace {

constexpr double kDarkestWhite = 0.02;

// 8-bit sRGB to CIE XYZ and back, in the ICC connection space (D50), for the whole program. No
// cache, so that threads may share them; no optimisation, so that each colour is computed.
class SrgbXyz {
  public:
    SrgbXyz() {
        const cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        const cmsHPROFILE xyz = cmsCreateXYZProfile();
        constexpr cmsUInt32Number flags = cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE;
        if (srgb != nullptr && xyz != nullptr) {
            to_xyz_ = cmsCreateTransform(srgb, TYPE_RGB_8, xyz, TYPE_XYZ_DBL,
                                         INTENT_RELATIVE_COLORIMETRIC, flags);
            from_xyz_ = cmsCreateTransform(xyz, TYPE_XYZ_DBL, srgb, TYPE_RGB_DBL,
                                           INTENT_RELATIVE_COLORIMETRIC, flags);
        }
        if (srgb != nullptr) cmsCloseProfile(srgb);
        if (xyz != nullptr) cmsCloseProfile(xyz);
        if (to_xyz_ == nullptr || from_xyz_ == nullptr)
            throw Error("Little CMS cannot convert between sRGB and CIE XYZ");
    }
    ~SrgbXyz() {
        cmsDeleteTransform(to_xyz_);
        cmsDeleteTransform(from_xyz_);
    }
    SrgbXyz(const SrgbXyz&) = delete;
    SrgbXyz& operator=(const SrgbXyz&) = delete;

    cmsCIEXYZ xyz(Colour8 colour) const {
        static_assert(sizeof(Colour8) == 3);
        cmsCIEXYZ out;
        cmsDoTransform(to_xyz_, &colour, &out, 1);
        return out;
    }
    Colour8 rgb(const cmsCIEXYZ& xyz) const {
        double rgb[3];
        cmsDoTransform(from_xyz_, &xyz, rgb, 1);
        const auto component = [](double c) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255));
        };
        return {component(rgb[0]), component(rgb[1]), component(rgb[2])};
    }

  private:
    cmsHTRANSFORM to_xyz_ = nullptr;
    cmsHTRANSFORM from_xyz_ = nullptr;
};

const SrgbXyz& srgb_xyz() {
    static const SrgbXyz convert;
    return convert;
}

}  // namespace

ReferenceWhite::ReferenceWhite(Colour8 white) : white_(white) {
    const cmsCIEXYZ xyz = srgb_xyz().xyz(white);
    if (!(xyz.Y >= kDarkestWhite))
        throw Error(Fault::unspecified, "the colour is too dark to stand for a white");
    white_xyz_[0] = xyz.X;
    white_xyz_[1] = xyz.Y;
    white_xyz_[2] = xyz.Z;
}

Colour8 ReferenceWhite::corrected(Colour8 colour) const {
    // The connection space's white is D50, sRGB's D65 adapted there: adapting the white to D50
    // in that space is the adaptation to D65 in sRGB's own, Bradford's being a scaling of the
    // same cone responses. The white's brightness goes too, so that the paper is white.
    const cmsCIEXYZ source{white_xyz_[0], white_xyz_[1], white_xyz_[2]};
    const cmsCIEXYZ xyz = srgb_xyz().xyz(colour);
    cmsCIEXYZ adapted;
    cmsAdaptToIlluminant(&adapted, &source, cmsD50_XYZ(), &xyz);
    return srgb_xyz().rgb(adapted);
}

}  // namespace velquor
