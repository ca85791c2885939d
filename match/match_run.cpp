/*
 * Runs a match from the swatch's text to the filled result cells. The card is loaded once, and its
 * index serves every row. Rows that pick by rank come first, interleaved slot by slot through
 * key_result_ex; rows ranked as a whole follow, written straight to the cells. A failure leaves as
 * an Error, with the cells filled earlier untouched.
 */
#include "match/match_run.h"

#include <array>
#include <optional>
#include <variant>

#include "core/text/number_text.h"
#include "match/notation.h"

namespace velquor {
std::string_view mode_name(Mode mode) { return measure(mode).name; }

std::string cell_name(Mode mode, int slot) {
    return std::string(mode_name(mode)) + "_output_" + std::to_string(slot);
}

// The name is checked before the components, so an entry failing both is reported for its name.
// The size check must precede the return, which reads three components.
NamedColour found_colour(const ColourEntry& entry) {
    const std::string_view* name = std::get_if<std::string_view>(&entry.name);
    if (name == nullptr) {
        FaultDetails details;
        details.name = number_text(std::get<double>(entry.name));
        details.name_is_number = true;
        throw Error(Fault::name_not_text,
                    "the colour named by the number " + details.name + " has no text name to show",
                    details);
    }
    const ColourValue& rgb = entry.rgb;
    if (rgb.size() != 3) {
        FaultDetails details;
        details.name = quoted_value(*name);
        details.count = rgb.size();
        details.limit = 3;
        throw Error(Fault::colour_not_three_components,
                    "the colour \"" + details.name + "\" has " + std::to_string(rgb.size()) +
                        " components, not three",
                    details);
    }
    return {std::string(*name), rgb, wrapped_colour(rgb[0], rgb[1], rgb[2])};
}

// Everything that can throw Error while forming the colour runs inside the try, and the cell is
// filled only after it, so a failed pick leaves the cell alone. With `screen` given,
// `color_to_match` must have three components, since they are indexed here.
void key_result_ex(const ColourValue& color_to_match, const ColourIndex& colors, std::size_t rank,
                   Mode mode, int slot, ResultCells& cells, const ScreenColours* screen,
                   const RankedColour* ranked) {
    NamedColour found;
    Nearness nearness{};
    try {
        const RankedColour picked =
            ranked != nullptr ? *ranked : measure(mode).pick(color_to_match, colors, rank);
        // The pick hands back the index entry itself, so its triple needs no search by name.
        found = found_colour(picked.entry);
        nearness = {picked.distance, picked.entry.rgb == color_to_match};
        if (screen != nullptr)
            nearness.eye_rank =
                de2000_rank(wrapped_colour(color_to_match[0], color_to_match[1], color_to_match[2]),
                            *screen, picked.position);
    } catch (const Error& e) {
        // Adds the cell's name in front, as in "cannot fill rgb_output_2: ...".
        throw Error(e, "cannot fill " + cell_name(mode, slot) + ": " + e.what());
    }
    cells.fill(mode, slot, found, nearness);
}

std::vector<Mode> all_modes() {
    std::vector<Mode> modes;
    for (const Measure& m : kMeasures) modes.push_back(m.mode);
    return modes;
}

void main_p(std::string_view swatch_colour, const CardLoader& load_colors, ResultCells& cells,
            const std::vector<Mode>& modes) {
    const Colour8 rgb = Hex_to_RGB(swatch_colour);
    const ColourValue color_to_match{rgb.r, rgb.g, rgb.b};
    const ColourIndex colors = load_colors();
    // The card's CIELAB values once for the run, where the cells give their place to the eye.
    std::optional<ScreenColours> screen;
    if (cells.wants_eye_rank()) screen = screen_colours(colors);
    // Each row's ranks in one pass where that pass can answer for them; any other rank is picked
    // on its own, and fails, as before, in its turn.
    std::array<std::vector<RankedColour>, kMeasures.size()> first;
    // Indexed by mode, not by place in `modes`; a measure without first_ranks keeps an empty list.
    for (const Mode mode : modes)
        if (measure(mode).first_ranks)
            first[static_cast<std::size_t>(mode)] =
                measure(mode).first_ranks(color_to_match, colors, kSlots);
    // Slots outside, modes inside: with rgb and hsv, both first cells are filled before either
    // second one.
    for (int slot = 1; slot <= kSlots; ++slot)
        for (const Mode mode : modes)
            if (measure(mode).pick) {
                const auto rank = static_cast<std::size_t>(slot - 1);
                const std::vector<RankedColour>& ranks = first[static_cast<std::size_t>(mode)];
                // A list of two answers ranks 0 and 1; slot 3 asks for rank 2, gets null, and
                // key_result_ex picks for itself.
                key_result_ex(color_to_match, colors, rank, mode, slot, cells,
                              screen ? &*screen : nullptr,
                              rank < ranks.size() ? &ranks[rank] : nullptr);
            }
    for (const Mode mode : modes) {
        if (!measure(mode).nearest) continue;
        const std::vector<RankedColour> nearest =
            measure(mode).nearest(color_to_match, colors, screen ? &*screen : nullptr, kSlots);
        for (int slot = 1; slot <= kSlots; ++slot) {
            // With two colours ranked, slots 1 and 2 are filled and slot 3 is told it has none.
            if (static_cast<std::size_t>(slot) > nearest.size()) {
                cells.fill_none(mode, slot);
                continue;
            }
            const RankedColour& ranked = nearest[static_cast<std::size_t>(slot - 1)];
            // Unlike found_colour, shown_colour accepts a name that is a number and writes it as
            // text. The de2000 row is itself the CIEDE2000 order, so the slot already is the eye
            // rank and no further pass over the card is needed.
            cells.fill(mode, slot, shown_colour(ranked.entry),
                       {ranked.distance, ranked.entry.rgb == color_to_match,
                        mode == Mode::de2000 ? static_cast<std::size_t>(slot) : 0});
        }
    }
}

}  // namespace velquor
