#include "match/hue_families.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "match/closeness.h"

namespace velquor {

int hue_family(Colour8 colour) {
    const int r = colour.r, g = colour.g, b = colour.b;
    const int high = std::max({r, g, b});
    const int low = std::min({r, g, b});
    const int chroma = high - low;
    if (chroma < kGreyChroma) return kGreyFamily;
    // The hue in degrees, as HSV has it.
    double hue;
    if (high == r)
        hue = 60.0 * std::fmod((g - b) / static_cast<double>(chroma) + 6.0, 6.0);
    else if (high == g)
        hue = 60.0 * ((b - r) / static_cast<double>(chroma) + 2.0);
    else
        hue = 60.0 * ((r - g) / static_cast<double>(chroma) + 4.0);
    const double turned = std::fmod(hue + 15.0, 360.0);  // red's family starts at 345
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
