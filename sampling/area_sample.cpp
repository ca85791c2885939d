/*
 * Reduces a square of pixels to one colour and a figure for how far the pixels stray from it, then
 * puts that into words. sample_area averages in linear light and measures each pixel against the
 * mean by CIEDE2000; sample_text words the result through evenness. The only shared state is the
 * decoding table, built on first use and constant afterwards.
 */
#include "sampling/area_sample.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

#include "core/error.h"
#include "match/closeness.h"

namespace velquor {

namespace {

double decoded(std::uint8_t component) {
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// sRGB's transfer function for each 8-bit value, made once: 256 powers instead of 675 a move.
const std::array<double, 256>& linear_table() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> made{};
        for (int i = 0; i < 256; ++i)
            made[static_cast<std::size_t>(i)] = decoded(static_cast<std::uint8_t>(i));
        return made;
    }();
    return table;
}

// The inverse of decoded, rounded to 8 bits. One black and one white pixel average to 0.5 in
// linear light, which encodes to 188, not the 128 of a plain average.
std::uint8_t encoded(double linear) {
    linear = std::clamp(linear, 0.0, 1.0);
    const double c =
        linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255));
}

// As the readout shows it, to one decimal: the word goes with that figure.
double shown(double delta_e) { return std::round(delta_e * 10) / 10; }

}  // namespace

// A side not in the list counts as the next larger one: from 4, no step gives 5 and one step down
// gives 3. Past either end the result stays at 1 or 15.
int sample_side_after(int side, int steps) {
    const auto at = std::ranges::lower_bound(kSampleSides, side);
    const auto index = static_cast<int>(std::distance(kSampleSides.begin(), at)) + steps;
    const int last = static_cast<int>(kSampleSides.size()) - 1;
    return kSampleSides[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

AreaSample sample_area(std::span<const Colour8> pixels, int side) {
    if (pixels.empty()) throw Error("a sample needs at least one pixel");
    // A single pixel keeps its exact colour and has nothing to differ from.
    if (pixels.size() == 1) return {side, pixels.front(), 0};
    const auto& linear = linear_table();
    double r = 0, g = 0, b = 0;
    for (const Colour8 pixel : pixels) {
        r += linear[pixel.r];
        g += linear[pixel.g];
        b += linear[pixel.b];
    }
    const auto n = static_cast<double>(pixels.size());
    AreaSample sample{side, {encoded(r / n), encoded(g / n), encoded(b / n)}, 0};

    std::vector<Lab> labs(pixels.size());
    labs_of(pixels.data(), pixels.size(), labs.data());
    // The differences are taken from the mean as rounded to 8 bits, the colour the caller
    // receives.
    const Lab mean = lab_of(sample.mean);
    std::vector<double> differences(pixels.size());
    std::ranges::transform(labs, differences.begin(),
                           [&](const Lab& lab) { return ciede2000(lab, mean); });
    // The nearest rank: the smallest difference that at least 90 % of the pixels do not pass.
    const auto rank = static_cast<std::size_t>(std::ceil(0.9 * n)) - 1;
    // Only the element at rank needs its sorted place. For 225 pixels that is index 202, for 9 it
    // is 8, the largest difference.
    std::ranges::nth_element(differences, differences.begin() + static_cast<std::ptrdiff_t>(rank));
    sample.spread = differences[rank];
    return sample;
}

// Rounding comes first, so 1.96 shows as 2.0 and counts as textured, while 1.94 shows as 1.9 and
// is even.
Evenness evenness(double spread) {
    spread = shown(spread);
    if (spread < 2) return Evenness::even;
    if (spread < 5) return Evenness::textured;
    return Evenness::uneven;
}

std::string sample_text(const AreaSample& sample) {
    // The side decides here, not the number of pixels: a larger square with one pixel on the image
    // reads as even, with ΔE 0.0.
    if (sample.side <= 1) return "取样 1×1 · [ ] 或 Ctrl+滚轮 取更大范围";
    char text[96];
    const int side = sample.side;
    const double spread = shown(sample.spread);
    switch (evenness(sample.spread)) {
        case Evenness::even:
            std::snprintf(text, sizeof text, "%d×%d · 均匀（ΔE %.1f）", side, side, spread);
            break;
        case Evenness::textured:
            std::snprintf(text, sizeof text, "%d×%d · 有纹理（ΔE %.1f）", side, side, spread);
            break;
        case Evenness::uneven:
            std::snprintf(text, sizeof text, "%d×%d · 不均匀（ΔE %.1f），建议缩小取样", side, side,
                          spread);
            break;
    }
    return text;
}

}  // namespace velquor
