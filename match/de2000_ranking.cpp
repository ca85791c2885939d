#include "match/de2000_ranking.h"

#include <algorithm>
#include <cmath>

namespace velquor {
namespace {

// Above 1 + 0.015 * 50, the largest S_L of a lightness within 0 to 100, with room for CIELAB
// values a hair beyond.
constexpr double kLargestLightnessWeight = 1.76;

bool is_screen_colour(const ColourValue& value) {
    if (value.size() != 3) return false;
    return std::all_of(value.begin(), value.end(), [](Component c) { return c >= 0 && c <= 255; });
}

Colour8 as_colour8(const ColourValue& value) {
    return {static_cast<std::uint8_t>(value[0]), static_cast<std::uint8_t>(value[1]),
            static_cast<std::uint8_t>(value[2])};
}

}  // namespace

ScreenColours screen_colours(const ColourIndex& colors) {
    ScreenColours screen;
    for (std::size_t i = 0; i < colors.size(); ++i)
        if (is_screen_colour(colors.rgb(i))) {
            screen.positions.push_back(i);
            screen.colours.push_back(as_colour8(colors.rgb(i)));
        }
    screen.labs.resize(screen.colours.size());
    labs_of(screen.colours.data(), screen.colours.size(), screen.labs.data());
    return screen;
}

std::vector<RankedColour> de2000_nearest(Colour8 colour, const ColourIndex& colors,
                                         const ScreenColours& screen, std::size_t count) {
    struct Candidate {
        double distance;
        std::size_t at;  // in `screen`, which keeps the index order
    };
    if (count == 0) return {};
    const Lab target = lab_of(colour);
    // The nearest `count` so far, nearest first; a later colour at the same distance goes after.
    std::vector<Candidate> best;
    best.reserve(count + 1);
    for (std::size_t at = 0; at < screen.labs.size(); ++at) {
        // CIEDE2000 is at least the lightness step over its largest weight, 1 + 0.015 * 50 (the
        // other terms form a square that is never negative): a colour whose bound cannot beat the
        // last of the nearest so far is passed over without the whole formula.
        if (best.size() == count &&
            std::fabs(screen.labs[at].L - target.L) / kLargestLightnessWeight >=
                best.back().distance)
            continue;
        const double d = ciede2000(target, screen.labs[at]);
        if (best.size() == count && !(d < best.back().distance)) continue;
        const auto place = std::upper_bound(
            best.begin(), best.end(), d,
            [](double distance, const Candidate& c) { return distance < c.distance; });
        best.insert(place, {d, at});
        if (best.size() > count) best.pop_back();
    }
    std::vector<RankedColour> ranked;
    ranked.reserve(best.size());
    for (const Candidate& c : best) {
        const std::size_t position = screen.positions[c.at];
        ranked.push_back({c.distance, position, colors[position]});
    }
    return ranked;
}

std::size_t de2000_rank(Colour8 colour, const ScreenColours& screen, std::size_t position) {
    const auto at = std::lower_bound(screen.positions.begin(), screen.positions.end(), position);
    if (at == screen.positions.end() || *at != position) return 0;
    const std::size_t own = static_cast<std::size_t>(at - screen.positions.begin());
    const Lab target = lab_of(colour);
    const double own_distance = ciede2000(target, screen.labs[own]);
    std::size_t rank = 1;
    for (std::size_t i = 0; i < screen.labs.size(); ++i) {
        if (i == own) continue;
        // Only a colour whose lightness step is below the bound can be nearer.
        if (std::fabs(screen.labs[i].L - target.L) / kLargestLightnessWeight > own_distance)
            continue;
        const double d = ciede2000(target, screen.labs[i]);
        if (d < own_distance || (d == own_distance && i < own)) ++rank;
    }
    return rank;
}

std::vector<RankedColour> de2000_nearest_in(const ColourValue& color_to_match,
                                            const ColourIndex& colors, const ScreenColours* screen,
                                            std::size_t count) {
    if (!is_screen_colour(color_to_match)) return {};
    if (screen != nullptr)
        return de2000_nearest(as_colour8(color_to_match), colors, *screen, count);
    return de2000_nearest(as_colour8(color_to_match), colors, screen_colours(colors), count);
}

}  // namespace velquor
