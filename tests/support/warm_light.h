// A known change of light for the reference white's tests: a colour as a camera set to
// daylight records it under a warm indoor light (3500 K on the Planckian locus), at `exposure` of
// that light (0.6 keeps the lamp's white within what 8 bits hold). Written out here, sRGB's
// primaries and Bradford's cone responses included, rather than taken from the code under test.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "core/colour8.h"

namespace velquor::testing {

namespace warm_light_detail {

using Vector = std::array<double, 3>;
using Matrix = std::array<Vector, 3>;

inline Vector times(const Matrix& m, const Vector& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

inline constexpr Matrix kRgbToXyz = {
    {{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}}};
inline constexpr Matrix kXyzToRgb = {
    {{3.2406, -1.5372, -0.4986}, {-0.9689, 1.8758, 0.0415}, {0.0557, -0.2040, 1.0570}}};
inline constexpr Matrix kBradford = {
    {{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};
inline constexpr Matrix kBradfordInverse = {{{0.9869929, -0.1470543, 0.1599627},
                                             {0.4323053, 0.5183603, 0.0492912},
                                             {-0.0085287, 0.0400428, 0.9684867}}};
inline constexpr Vector kD65 = {0.95047, 1.0, 1.08883};
inline constexpr Vector kWarmLight = {0.4053 / 0.3907, 1.0, (1 - 0.4053 - 0.3907) / 0.3907};

inline double decoded(std::uint8_t c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

inline std::uint8_t encoded(double v) {
    v = std::clamp(v, 0.0, 1.0);
    const double c = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(c * 255));
}

}  // namespace warm_light_detail

inline Colour8 under_warm_light(Colour8 colour, double exposure = 0.6) {
    using namespace warm_light_detail;
    const Vector xyz = times(kRgbToXyz, {decoded(colour.r), decoded(colour.g), decoded(colour.b)});
    const Vector cone = times(kBradford, xyz);
    const Vector from = times(kBradford, kD65), to = times(kBradford, kWarmLight);
    const Vector lit = {cone[0] * to[0] / from[0] * exposure, cone[1] * to[1] / from[1] * exposure,
                        cone[2] * to[2] / from[2] * exposure};
    const Vector rgb = times(kXyzToRgb, times(kBradfordInverse, lit));
    return {encoded(rgb[0]), encoded(rgb[1]), encoded(rgb[2])};
}

}  // namespace velquor::testing
