// The match run behind "确定": the swatch's colour against the active card, the three nearest
// card colours by each measure, shown in the six result cells.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/colour8.h"
#include "core/error.h"
#include "match/colour.h"
#include "match/de2000_ranking.h"
#include "match/measures.h"
#include "match/named_colour.h"

namespace velquor {

// "rgb" or "hsv".
std::string_view mode_name(Mode mode);

// The name of the result cell of `mode` at `slot` (1 to 3, from the left), as messages and tools
// give it: "rgb_output_1" ... "hsv_output_3".
std::string cell_name(Mode mode, int slot);

// How near a shown card colour is to the colour matched.
struct Nearness {
    double distance;   // by the distance of the cell's mode
    bool same_colour;  // the card colour is the colour matched itself
    // Its place among the card's screen colours by CIEDE2000 from the colour matched, 1 for the
    // one the eye would pick; 0 where it is not known (not asked for, or no screen colour).
    std::size_t eye_rank = 0;
};

// The six result cells, as the run sees them.
class ResultCells {
  public:
    virtual ~ResultCells() = default;

    // Shows a card colour in the cell of `mode` at `slot` (1 to 3): sets its text, then its
    // background and foreground colours, then the bold font, in this order. The run calls it
    // only with everything formed, so it must not fail.
    virtual void fill(Mode mode, int slot, const NamedColour& found, const Nearness& nearness) = 0;
    // The cell of `mode` at `slot` has no colour to show: its measure ranks fewer card colours
    // than there are cells (the ΔE row, on a card of few screen colours).
    virtual void fill_none(Mode mode, int slot) = 0;
    // Whether each filled cell's Nearness should carry its eye_rank, which costs a pass over the
    // card for each cell (the window's tooltips give it; tools need not).
    virtual bool wants_eye_rank() const { return false; }
};

// A card colour as a result cell shows it. Throws Error for a colour named by a number (a cell
// shows text names only) and for a colour of other than three components.
NamedColour found_colour(const ColourEntry& entry);

// Reads the active card afresh and gives its colour index; throws Error when it cannot.
using CardLoader = std::function<ColourIndex()>;

// Fills the cell of `mode` at `slot` (1 to 3) with the card colour at `rank` (0 is the nearest)
// by that mode's distance. Throws Error, leaving the cell as it was, when the pick fails or the
// colour cannot be shown. `ranked`, where given, is that colour found already (first_ranks).
void key_result_ex(const ColourValue& color_to_match, const ColourIndex& colors, std::size_t rank,
                   Mode mode, int slot, ResultCells& cells, const ScreenColours* screen = nullptr,
                   const RankedColour* ranked = nullptr);

// The measures of a run, in the order of kMeasures.
std::vector<Mode> all_modes();

// The whole run: the swatch's colour text ("#RRGGBB", either case) is the colour to match; the
// card is loaded once; the rows of `modes` that pick by rank are filled nearest first, each rank
// across them in their order: rgb_output_1, hsv_output_1, rgb_output_2, hsv_output_2,
// rgb_output_3, hsv_output_3; then the rows that rank the card at once, slot by slot
// (de2000_output_1 to 3). The first failure throws Error and ends the run; the cells filled
// before it keep their new content.
void main_p(std::string_view swatch_colour, const CardLoader& load_colors, ResultCells& cells,
            const std::vector<Mode>& modes = all_modes());

}  // namespace velquor
