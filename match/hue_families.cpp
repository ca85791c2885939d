/*
 * Assigns colours to hue families and orders positions by family and lightness. Both keys are
 * computed once per colour before sorting, so comparisons need no colour conversion.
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
    // The result can be ignored: past the grey test the largest component is at least 16, so a hue
    // exists.
    hsv_of_three({double(colour.r), double(colour.g), double(colour.b)}, hsv);
    // Hue 350 turns to 5 and gives family 1; hue 20 turns to 35 and gives family 2.
    const double turned = std::fmod(hsv.h * 360.0 + 15.0, 360.0);  // red's family starts at 345
    return 1 + std::min(kHueFamilies - 1, static_cast<int>(turned / 30.0));
}

std::vector<std::size_t> family_order(std::span<const Colour8> colours) {
    struct Key {
        int family;
        double lightness;
    };
    std::vector<Key> keys;
    keys.reserve(colours.size());
    for (const Colour8 colour : colours) keys.push_back({hue_family(colour), lab_of(colour).L});
    std::vector<std::size_t> order(colours.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (keys[a].family != keys[b].family) return keys[a].family < keys[b].family;
        return keys[a].lightness > keys[b].lightness;
    });
    return order;
}

}  // namespace velquor
