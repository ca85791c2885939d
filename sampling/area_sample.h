// The colour of a surface rather than of one pixel: a square of pixels averaged as the eye
// blurs a texture (in linear light), and how uneven the square is, so that the user knows when
// a texture is too coarse to be named by one colour.
#pragma once

#include <array>
#include <span>
#include <string>

#include "core/colour8.h"

namespace velquor {

// The sides of the square a sample takes, in device (or photo) pixels; 1 is the pixel alone.
inline constexpr std::array<int, 5> kSampleSides = {1, 3, 5, 9, 15};

// The side `steps` on from `side` (positive: larger), held within kSampleSides.
int sample_side_after(int side, int steps);

enum class Evenness { even, textured, uneven };

struct AreaSample {
    int side = 1;
    Colour8 mean;
    // The 90th percentile of the pixels' CIEDE2000 differences from the mean: a few odd pixels
    // (a speck of dust) do not make a surface uneven, a pattern does.
    double spread = 0;
};

// The sample of `pixels`, the square's pixels that lie on the image (fewer than side × side at
// its edges; at least one): each component decoded from sRGB, averaged, encoded back and
// rounded to 8 bits.
AreaSample sample_area(std::span<const Colour8> pixels, int side);

// Below ΔE 2 even, below 5 textured, from 5 on uneven, as the spread shows to one decimal.
Evenness evenness(double spread);

// What the loupe says of the sample (UTF-8): "5×5 · 均匀（ΔE 0.8）", "有纹理（ΔE 3.6）",
// "不均匀（ΔE 9.2），建议缩小取样"; for the pixel alone how to take more.
std::string sample_text(const AreaSample& sample);

}  // namespace velquor
