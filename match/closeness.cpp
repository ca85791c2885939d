#include "match/closeness.h"

#include <lcms2.h>

#include <cmath>
#include <cstdio>

#include "core/error.h"

namespace velquor {
namespace {

// One transform from 8-bit sRGB to CIE XYZ for the whole program. Little CMS gives XYZ in the
// ICC connection space, whose white is D50; its Bradford adaptation takes it back to sRGB's own
// D65 white, against which the CIELAB values are taken.
class SrgbToLab {
  public:
    SrgbToLab() {
        cmsCIExyY d65_xyY{0.3127, 0.3290, 1.0};
        cmsxyY2XYZ(&d65_, &d65_xyY);
        const cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        const cmsHPROFILE xyz = cmsCreateXYZProfile();
        // No cache, so that threads may share it; no optimisation, which for 8-bit input
        // would interpolate in a table rather than compute each colour.
        if (srgb != nullptr && xyz != nullptr)
            transform_ = cmsCreateTransform(srgb, TYPE_RGB_8, xyz, TYPE_XYZ_DBL,
                                            INTENT_RELATIVE_COLORIMETRIC,
                                            cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE);
        if (srgb != nullptr) cmsCloseProfile(srgb);
        if (xyz != nullptr) cmsCloseProfile(xyz);
        if (transform_ == nullptr) throw Error("Little CMS cannot convert sRGB to CIE XYZ");
    }
    ~SrgbToLab() { cmsDeleteTransform(transform_); }
    SrgbToLab(const SrgbToLab&) = delete;
    SrgbToLab& operator=(const SrgbToLab&) = delete;

    Lab operator()(Colour8 colour) const {
        const unsigned char rgb[3] = {colour.r, colour.g, colour.b};
        cmsCIEXYZ d50, d65;
        cmsDoTransform(transform_, rgb, &d50, 1);
        cmsAdaptToIlluminant(&d65, cmsD50_XYZ(), &d65_, &d50);
        cmsCIELab lab;
        cmsXYZ2Lab(&d65_, &lab, &d65);
        return {lab.L, lab.a, lab.b};
    }

  private:
    cmsCIEXYZ d65_;
    cmsHTRANSFORM transform_ = nullptr;
};

}  // namespace

Lab lab_of(Colour8 colour) {
    static const SrgbToLab convert;
    return convert(colour);
}

double ciede2000(const Lab& first, const Lab& second) {
    const cmsCIELab a{first.L, first.a, first.b};
    const cmsCIELab b{second.L, second.a, second.b};
    return cmsCIE2000DeltaE(&a, &b, 1.0, 1.0, 1.0);
}

double ciede2000(Colour8 first, Colour8 second) { return ciede2000(lab_of(first), lab_of(second)); }

namespace {

// The difference as the readout shows it, to one decimal: its word goes with that figure.
double shown(double delta_e) { return std::round(delta_e * 10) / 10; }

}  // namespace

std::string_view closeness_word(double delta_e) {
    delta_e = shown(delta_e);
    if (delta_e < 1) return "几乎相同";
    if (delta_e < 2) return "非常接近";
    if (delta_e < 5) return "相近";
    if (delta_e < 10) return "有差异";
    return "差异明显";
}

std::string closeness_text(double delta_e) {
    char number[32];
    std::snprintf(number, sizeof number, "%.1f", shown(delta_e));
    return std::string("ΔE ") + number + " · " + std::string(closeness_word(delta_e));
}

}  // namespace velquor
