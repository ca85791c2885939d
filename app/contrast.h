// Legibility of text on a painted cell: WCAG 2 relative luminance and contrast ratio, and the
// text colour a cell draws so that its text stays readable on any background.
#pragma once

#include <array>

namespace velquor::app {

using Rgb8 = std::array<int, 3>;  // 8-bit sRGB components, 0 to 255

inline constexpr Rgb8 kBlack{0, 0, 0};
inline constexpr Rgb8 kWhite{255, 255, 255};

// WCAG's minimum for large and bold text, which the cells' 10 pt bold text is held to.
inline constexpr double kLegibleContrast = 3.0;

// Relative luminance, 0 (black) to 1 (white).
double relative_luminance(const Rgb8& colour);

// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double contrast_ratio(const Rgb8& a, const Rgb8& b);

// Black or white, whichever contrasts more with `cell` (black on a tie).
Rgb8 black_or_white_on(const Rgb8& cell);

// The colour to draw `text` in on `cell`: `text` itself where it reaches kLegibleContrast,
// otherwise black_or_white_on(cell).
Rgb8 legible_text_colour(const Rgb8& text, const Rgb8& cell);

}  // namespace velquor::app
