#include "eyedropper/colour_text.h"

namespace velquor {

std::string picked_colour_text(int r, int g, int b) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "#";
    for (int component : {r, g, b}) {
        text += kDigits[(component >> 4) & 0xf];
        text += kDigits[component & 0xf];
    }
    return text;
}

}  // namespace velquor
