// How close two colours of the screen look to the eye: the CIEDE2000 difference of their CIELAB
// values (sRGB with its D65 white), computed by Little CMS, and the word the program shows for it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/colour8.h"

namespace velquor {

struct Lab {
    double L = 0, a = 0, b = 0;
};

// The CIELAB value of an sRGB colour, relative to sRGB's own white (D65).
Lab lab_of(Colour8 colour);
// The same for `count` colours at once, each exactly as lab_of gives it.
void labs_of(const Colour8* colours, std::size_t count, Lab* labs);

// The CIEDE2000 colour difference, with the parametric factors kL = kC = kH = 1.
double ciede2000(const Lab& first, const Lab& second);
double ciede2000(Colour8 first, Colour8 second);

// What a difference means to the eye, read from it as shown to one decimal: below 1 "几乎相同",
// below 2 "非常接近", below 5 "相近", below 10 "有差异", from 10 on "差异明显" (UTF-8).
std::string_view closeness_word(double delta_e);

// "ΔE 1.4 · 非常接近": the difference to one decimal with its word.
std::string closeness_text(double delta_e);

}  // namespace velquor
