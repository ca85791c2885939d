#include "match/nearest_name.h"

#include <algorithm>
#include <variant>

#include "core/text/number_text.h"

namespace velquor {

std::optional<NearestName> nearest_name(Colour8 colour, const ColourIndex& colors,
                                        const ScreenColours& screen) {
    const std::vector<RankedColour> nearest = de2000_nearest(colour, colors, screen, 1);
    if (nearest.empty()) return std::nullopt;
    const RankedColour& first = nearest.front();
    const auto* text = std::get_if<std::string_view>(&first.entry.name);
    const std::size_t at = static_cast<std::size_t>(
        std::lower_bound(screen.positions.begin(), screen.positions.end(), first.position) -
        screen.positions.begin());
    return NearestName{text ? std::string(*text) : number_text(std::get<double>(first.entry.name)),
                       screen.colours[at], first.distance};
}

}  // namespace velquor
