// The match run behind "确定": the swatch's colour against the active card, the three nearest
// card colours by each distance, shown in the six result cells.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/error.h"
#include "match/colour.h"

namespace velquor {

// The two rows of result cells, each named after the distance that orders it.
enum class Mode { rgb, hsv };

// "rgb" or "hsv".
std::string_view mode_name(Mode mode);

// The name of the result cell of `mode` at `slot` (1 to 3, from the left), as messages and tools
// give it: "rgb_output_1" ... "hsv_output_3".
std::string cell_name(Mode mode, int slot);

// What a result cell shows for one card colour.
struct CellLook {
    std::string text;        // the name, "\n", then "(R, G, B)" in decimal
    std::string bg;          // RGB_to_Hex(R, G, B)
    std::string fg;          // RGB_to_Hex(|R - 255|, |G - 255|, |B - 255|)
    std::string name;        // the name alone, as the card writes it
    std::string components;  // "R,G,B" in decimal, as the card writes a value
};

// How near a shown card colour is to the colour matched.
struct Nearness {
    double distance;   // by the distance of the cell's mode
    bool same_colour;  // the card colour is the colour matched itself
};

// The six result cells, as the run sees them.
class ResultCells {
  public:
    virtual ~ResultCells() = default;

    // Shows a card colour in the cell of `mode` at `slot` (1 to 3): sets its text, then its
    // background and foreground colour texts, then the bold font, in this order. The run calls
    // it only with everything formed, so it must not fail.
    virtual void fill(Mode mode, int slot, const CellLook& look, const Nearness& nearness) = 0;
};

// Throws Error for a colour named by a number (a cell shows text names only) and for a colour
// of other than three components.
CellLook cell_look(const ColourEntry& entry);

// Reads the active card afresh and gives its colour index; throws Error when it cannot.
using CardLoader = std::function<ColourIndex()>;

// Fills the cell of mode `name` at slot `bx` (1 to 3) with the card colour at rank `num` (0 is
// the nearest) by that mode's distance. Throws Error, leaving the cell as it was, when the pick
// fails or the colour cannot be shown.
void key_result_ex(const ColourValue& color_to_match, const ColourIndex& colors, std::size_t num,
                   Mode name, int bx, ResultCells& cells);

// The whole run: the swatch's colour text ("#RRGGBB", either case) is the colour to match; the
// card is loaded once; the cells are filled in the order rgb_output_1, hsv_output_1,
// rgb_output_2, hsv_output_2, rgb_output_3, hsv_output_3. The first failure throws Error and
// ends the run; the cells filled before it keep their new content.
void main_p(std::string_view swatch_colour, const CardLoader& load_colors, ResultCells& cells);

}  // namespace velquor
