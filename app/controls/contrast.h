// Legibility of text on a painted cell: WCAG 2 relative luminance and contrast ratio, and the
// text colour a cell draws so that its text stays readable on any background.
#pragma once

#include "core/colour8.h"

namespace velquor::app {

inline constexpr Colour8 kBlack{0, 0, 0};
inline constexpr Colour8 kWhite{255, 255, 255};

// WCAG's minimum for text of normal size. The cells' 10 pt bold text is below WCAG's "large
// text" (14 pt bold), so the lower 3:1 does not apply to it.
inline constexpr double kLegibleContrast = 4.5;

// Relative luminance, 0 (black) to 1 (white).
double relative_luminance(const Colour8& colour);

// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double contrast_ratio(const Colour8& a, const Colour8& b);

// Black or white, whichever contrasts more with `cell` (black on a tie).
Colour8 black_or_white_on(const Colour8& cell);

// The colour to draw `text` in on `cell`: `text` itself where it reaches kLegibleContrast,
// otherwise black_or_white_on(cell).
Colour8 legible_text_colour(const Colour8& text, const Colour8& cell);

}  // namespace velquor::app
