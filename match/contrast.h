// Legibility of text on a painted cell: WCAG 2 relative luminance and contrast ratio, and the
// black or white outline that keeps glyphs readable where text and cell are too alike.
#pragma once

#include <array>
#include <optional>

namespace velquor {

using Rgb8 = std::array<int, 3>;  // 8-bit sRGB components, 0 to 255

inline constexpr Rgb8 kBlack{0, 0, 0};
inline constexpr Rgb8 kWhite{255, 255, 255};

// Below this ratio text is drawn with an outline (WCAG's minimum for large and bold text).
inline constexpr double kLegibleContrast = 3.0;

// Relative luminance, 0 (black) to 1 (white).
double relative_luminance(const Rgb8& colour);

// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double contrast_ratio(const Rgb8& a, const Rgb8& b);

// No outline where `text` on `cell` reaches kLegibleContrast. Otherwise black or white,
// whichever has the larger least contrast with the text and with the cell: the outline then
// sets the glyphs off against the text colour and the cell alike.
std::optional<Rgb8> text_outline(const Rgb8& text, const Rgb8& cell);

}  // namespace velquor
