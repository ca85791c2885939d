#include "match/closeness.h"

#include <lcms2.h>
#include <lcms2_plugin.h>

#include <algorithm>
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
        // Bradford's matrix from D50 to D65, as cmsAdaptToIlluminant makes it anew for every
        // colour: its columns are the adapted unit vectors, each product by 1 or 0 exact, so that
        // applying it as that function does gives the very same value.
        const cmsCIEXYZ unit[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int column = 0; column < 3; ++column) {
            cmsCIEXYZ adapted;
            cmsAdaptToIlluminant(&adapted, cmsD50_XYZ(), &d65_, &unit[column]);
            to_d65_.v[0].n[column] = adapted.X;
            to_d65_.v[1].n[column] = adapted.Y;
            to_d65_.v[2].n[column] = adapted.Z;
        }
        if (srgb != nullptr) cmsCloseProfile(srgb);
        if (xyz != nullptr) cmsCloseProfile(xyz);
        if (transform_ == nullptr) throw Error("Little CMS cannot convert sRGB to CIE XYZ");
    }
    ~SrgbToLab() { cmsDeleteTransform(transform_); }
    SrgbToLab(const SrgbToLab&) = delete;
    SrgbToLab& operator=(const SrgbToLab&) = delete;

    Lab operator()(Colour8 colour) const {
        Lab lab;
        convert(&colour, 1, &lab);
        return lab;
    }

    // Colour8 is three bytes, R, G, B: the transform's 8-bit input as it stands.
    void convert(const Colour8* colours, std::size_t count, Lab* labs) const {
        static_assert(sizeof(Colour8) == 3);
        constexpr std::size_t kBlock = 1024;
        cmsCIEXYZ d50[kBlock];
        for (std::size_t start = 0; start < count; start += kBlock) {
            const std::size_t n = std::min(kBlock, count - start);
            cmsDoTransform(transform_, colours + start, d50, static_cast<cmsUInt32Number>(n));
            for (std::size_t i = 0; i < n; ++i) {
                cmsVEC3 in, out;
                _cmsVEC3init(&in, d50[i].X, d50[i].Y, d50[i].Z);
                _cmsMAT3eval(&out, &to_d65_, &in);
                const cmsCIEXYZ d65{out.n[0], out.n[1], out.n[2]};
                cmsCIELab lab;
                cmsXYZ2Lab(&d65_, &lab, &d65);
                labs[start + i] = {lab.L, lab.a, lab.b};
            }
        }
    }

  private:
    cmsCIEXYZ d65_;
    cmsMAT3 to_d65_;
    cmsHTRANSFORM transform_ = nullptr;
};

const SrgbToLab& srgb_to_lab() {
    static const SrgbToLab convert;
    return convert;
}

}  // namespace

Lab lab_of(Colour8 colour) { return srgb_to_lab()(colour); }

void labs_of(const Colour8* colours, std::size_t count, Lab* labs) {
    srgb_to_lab().convert(colours, count, labs);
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
