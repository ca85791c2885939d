#include "match/match_run.h"

#include <array>
#include <cstdint>
#include <variant>

#include "core/text/number_text.h"
#include "match/distance.h"
#include "match/notation.h"
#include "match/ranking.h"

namespace velquor {
namespace {

struct FillStep {
    std::size_t num;
    Mode mode;
    int slot;
};

// Nearest first, each rank by RGB and then by HSV.
constexpr std::array<FillStep, 6> kFillOrder{{
    {0, Mode::rgb, 1},
    {0, Mode::hsv, 1},
    {1, Mode::rgb, 2},
    {1, Mode::hsv, 2},
    {2, Mode::rgb, 3},
    {2, Mode::hsv, 3},
}};

// |c - 255| taken modulo 256, which is all a colour text keeps of it. The magnitude is formed
// in 64 unsigned bits, where it is exact for every component (at most 2^63 + 255).
Component complement_component(Component c) {
    const auto u = static_cast<std::uint64_t>(c);
    const std::uint64_t magnitude = c >= 255 ? u - 255 : 255 - u;
    return static_cast<Component>(magnitude % 256);
}

}  // namespace

std::string_view mode_name(Mode mode) { return mode == Mode::rgb ? "rgb" : "hsv"; }

std::string cell_name(Mode mode, int slot) {
    return std::string(mode_name(mode)) + "_output_" + std::to_string(slot);
}

CellLook cell_look(const ColourEntry& entry) {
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
    CellLook look;
    look.text = std::string(*name) + "\n(" + std::to_string(rgb[0]) + ", " +
                std::to_string(rgb[1]) + ", " + std::to_string(rgb[2]) + ")";
    look.name = *name;
    look.components =
        std::to_string(rgb[0]) + "," + std::to_string(rgb[1]) + "," + std::to_string(rgb[2]);
    look.bg = RGB_to_Hex(rgb[0], rgb[1], rgb[2]);
    look.fg = RGB_to_Hex(complement_component(rgb[0]), complement_component(rgb[1]),
                         complement_component(rgb[2]));
    return look;
}

void key_result_ex(const ColourValue& color_to_match, const ColourIndex& colors, std::size_t num,
                   Mode name, int bx, ResultCells& cells) {
    CellLook look;
    Nearness nearness{};
    try {
        const RankedColour picked = name == Mode::rgb
                                        ? rgb_min_color_diff(color_to_match, colors, num)
                                        : hsv_min_color_diff(color_to_match, colors, num);
        // The pick hands back the index entry itself, so its triple needs no search by name.
        look = cell_look(picked.entry);
        nearness = {picked.distance, picked.entry.rgb == color_to_match};
    } catch (const Error& e) {
        throw Error(e, "cannot fill " + cell_name(name, bx) + ": " + e.what());
    }
    cells.fill(name, bx, look, nearness);
}

void main_p(std::string_view swatch_colour, const CardLoader& load_colors, ResultCells& cells) {
    const Colour8 rgb = Hex_to_RGB(swatch_colour);
    const ColourValue color_to_match{rgb.r, rgb.g, rgb.b};
    const ColourIndex colors = load_colors();
    for (const FillStep& step : kFillOrder)
        key_result_ex(color_to_match, colors, step.num, step.mode, step.slot, cells);
}

}  // namespace velquor
