#include "match/named_colour.h"

#include <cstdint>
#include <variant>

#include "core/text/number_text.h"

#include "match/notation.h"

namespace velquor {
namespace {

// |c - 255| taken modulo 256, which is all an 8-bit colour keeps of it. The magnitude is formed
// in 64 unsigned bits, where it is exact for every component (at most 2^63 + 255).
Component complement_component(Component c) {
    const auto u = static_cast<std::uint64_t>(c);
    const std::uint64_t magnitude = c >= 255 ? u - 255 : 255 - u;
    return static_cast<Component>(magnitude % 256);
}

}  // namespace

NamedColour shown_colour(const ColourEntry& entry) {
    NamedColour shown;
    if (const auto* text = std::get_if<std::string_view>(&entry.name))
        shown.name = std::string(*text);
    else
        shown.name = number_text(std::get<double>(entry.name));
    shown.value = entry.rgb;
    shown.fill = wrapped_colour(entry.rgb[0], entry.rgb[1], entry.rgb[2]);
    return shown;
}

NamedColour unnamed_colour(Colour8 colour) {
    return {std::string(), {colour.r, colour.g, colour.b}, colour};
}

Colour8 complement_ink(const NamedColour& colour) {
    const ColourValue& v = colour.value;
    return wrapped_colour(complement_component(v[0]), complement_component(v[1]),
                          complement_component(v[2]));
}

}  // namespace velquor
