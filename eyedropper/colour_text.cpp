/*
 * Builds the text of a picked colour: 255, 128, 0 gives "#ff8000".
 */
#include "eyedropper/colour_text.h"

#include "core/text/hex_digits.h"

namespace velquor {

std::string picked_colour_text(int r, int g, int b) {
    std::string text = "#";
    for (int component : {r, g, b})
        append_hex_byte(text, static_cast<unsigned>(component), HexLetters::lower);
    return text;
}

}  // namespace velquor
