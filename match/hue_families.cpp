/*
 * Sorts colours for display by grey or hue family, then from light to dark. Each colour's family
 * and CIELAB lightness are computed once up front, and the sort then moves positions only, so both
 * lists stay indexed by the input order.
 */
#include "match/hue_families.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "match/closeness.h"
#include "match/distance.h"

namespace velquor {

int hue_family(Colour8 colour) {
    const int high = std::max({colour.r, colour.g, colour.b});
    const int low = std::min({colour.r, colour.g, colour.b});
    if (high - low < kGreyChroma) return kGreyFamily;
    // The hue as the HSV distance converts it, a fraction of the circle.
    Hsv hsv;
    // The result needs no check: a spread of at least 16 puts the largest component above 0, so a
    // hue exists.
    hsv_of_three({double(colour.r), double(colour.g), double(colour.b)}, hsv);
    // Hue 350 turns to 5 and lands in family 1; hue 20 turns to 35 and lands in family 2.
    const double turned = std::fmod(hsv.h * 360.0 + 15.0, 360.0);  // red's family starts at 345
    return 1 + std::min(kHueFamilies - 1, static_cast<int>(turned / 30.0));
}

FamilyOrder family_order(std::span<const Colour8> colours) {
    FamilyOrder result;
    std::vector<double> lightness;
    result.families.reserve(colours.size());
    lightness.reserve(colours.size());
    for (const Colour8 colour : colours) {
        result.families.push_back(hue_family(colour));
        lightness.push_back(lab_of(colour).L);
    }
    const std::vector<int>& families = result.families;
    result.order.resize(colours.size());
    std::iota(result.order.begin(), result.order.end(), std::size_t{0});
    // Stability keeps colours of equal family and lightness in input order.
    std::stable_sort(result.order.begin(), result.order.end(), [&](std::size_t a, std::size_t b) {
        if (families[a] != families[b]) return families[a] < families[b];
        return lightness[a] > lightness[b];
    });
    return result;
}

}  // namespace velquor
