#include "cards/card_index.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cards/position_table.h"
#include "core/text/name_text.h"
#include "core/text/number_parsing.h"

namespace velquor::cards {
namespace {

std::string where(const CardMapEntry& entry) {
    return "colour " + describe_name(entry.name) + " (row " +
           std::to_string(std::uint64_t{entry.row} + 1) + ", value \"" + quoted_value(entry.value) +
           "\")";
}

FaultDetails about_value(const CardMapEntry& entry, std::string_view piece) {
    FaultDetails details;
    details.row = entry.row;
    details.column = entry.column;
    details.value = quoted_value(entry.value);
    details.piece = quoted_value(piece);
    return details;
}

// Plain ASCII digits with at most one sign before them, short enough that they cannot overflow:
// the usual form of a component, read without decoding UTF-8. Anything else is left to
// parse_component, whose grammar includes this form.
std::optional<Component> plain_component(std::string_view piece) {
    std::size_t i = piece.empty() || (piece[0] != '-' && piece[0] != '+') ? 0 : 1;
    if (i == piece.size() || piece.size() - i > 18) return std::nullopt;
    Component magnitude = 0;
    for (; i < piece.size(); ++i) {
        if (piece[i] < '0' || piece[i] > '9') return std::nullopt;
        magnitude = magnitude * 10 + (piece[i] - '0');
    }
    return piece[0] == '-' ? -magnitude : magnitude;
}

Component convert_piece(const CardMapEntry& entry, std::string_view piece) {
    if (const auto plain = plain_component(piece)) return *plain;
    std::optional<std::int64_t> component;
    try {
        component = parse_component(piece);
    } catch (const Error&) {
        throw CardError(
            Fault::component_out_of_range,
            where(entry) + ": \"" + quoted_value(piece) + "\" lies beyond the 64-bit integer range",
            about_value(entry, piece));
    }
    if (!component) {
        throw CardError(Fault::value_not_integer,
                        where(entry) + ": \"" + quoted_value(piece) +
                            "\" is not a whole number (components are integers separated by \",\")",
                        about_value(entry, piece));
    }
    return *component;
}

// One name's value converted to integers, piece by piece: the value cut at every "," (k commas
// give k + 1 pieces, the empty text one empty piece). The components are counted in `budget`
// before they are made.
ColourValue convert_value(const CardMapEntry& entry, KeptBudget& budget) {
    budget.add_components(
        1 + static_cast<std::size_t>(std::count(entry.value.begin(), entry.value.end(), ',')));
    ColourValue rgb;
    std::string_view rest = entry.value;
    for (;;) {
        const std::size_t comma = rest.find(',');
        rgb.push_back(convert_piece(entry, rest.substr(0, comma)));
        if (comma == std::string_view::npos) return rgb;
        rest.remove_prefix(comma + 1);
    }
}

// Builds the colour index one name at a time; a table of positions finds a value already
// placed without a search.
class ColourIndexBuilder {
  public:
    explicit ColourIndexBuilder(std::size_t expected) : positions_(expected) {
        colors_.reserve(expected);
    }

    static std::uint64_t hash_of(const ColourValue& rgb) {
        std::uint64_t hash = mix_hash(rgb.size());
        for (Component c : rgb) hash = mix_hash(hash ^ static_cast<std::uint64_t>(c));
        return hash;
    }

    // `hash` is hash_of(rgb), computed beforehand so that its slot could be prefetched.
    // Returns the value's place in the index.
    std::uint32_t add(ColourIndex::NameRef name, ColourValue rgb, std::uint64_t hash) {
        const auto position = static_cast<std::uint32_t>(colors_.size());
        const auto found = positions_.find_or_add(
            hash, [&](std::uint32_t at) { return colors_.rgb(at) == rgb; }, position);
        if (found) {
            colors_.set_name(*found, name);
            return *found;
        }
        colors_.push_back(std::move(rgb), name);
        return position;
    }

    // The value at `position` takes `name`, as when add() finds it present.
    void rename(std::uint32_t position, ColourIndex::NameRef name) {
        colors_.set_name(position, name);
    }

    ColourIndex& index() { return colors_; }
    const PositionTable& positions() const { return positions_; }
    ColourIndex take() && { return std::move(colors_); }

  private:
    ColourIndex colors_;
    PositionTable positions_;
};

}  // namespace

ColourIndex index_card(CardMap&& colors_dict) {
    ColourIndexBuilder colors(colors_dict.size());
    // What the values become is kept beside what the reader kept of the sheet.
    KeptBudget budget = colors_dict.budget();
    // Text names are referred to where they stand in the map's texts, which the index takes
    // over once every name is given.
    auto name_of = [&](std::size_t i) {
        const CardMap::NameRef name = colors_dict.name_ref(i);
        if (name & CardMap::kNumberName) return colors.index().keep_name(colors_dict.name(i));
        return ColourIndex::name_at(name);
    };
    // A long value text that many names share (one shared string on many rows) is converted
    // once: the names after the first only take over its place in the index.
    constexpr std::uint32_t kNotYetPlaced = UINT32_MAX;
    std::unordered_map<std::uint32_t, std::uint32_t> long_value_places;  // text -> place
    auto is_long = [&](std::size_t i) { return colors_dict.value(i).size() >= kLongText; };

    // Each value is converted a few names ahead of its insertion, so that the index's cache
    // misses overlap; conversion still runs in map order, so the first bad value stops it.
    constexpr std::size_t kAhead = kPrefetchAhead;
    ColourValue converted[kAhead];
    bool seen_before[kAhead] = {};
    for_each_prefetched(
        colors.positions(), colors_dict.size(),
        [&](std::size_t i) -> std::uint64_t {
            seen_before[i % kAhead] =
                is_long(i) &&
                !long_value_places.try_emplace(colors_dict.value_text(i), kNotYetPlaced).second;
            if (seen_before[i % kAhead]) return 0;
            converted[i % kAhead] = convert_value(colors_dict[i], budget);
            return ColourIndexBuilder::hash_of(converted[i % kAhead]);
        },
        [&](std::size_t i, std::uint64_t hash) {
            const ColourIndex::NameRef name = name_of(i);
            if (seen_before[i % kAhead]) {
                // Its first name came earlier in the map, so the value has its place by now.
                colors.rename(long_value_places.at(colors_dict.value_text(i)), name);
                return;
            }
            const std::uint32_t place = colors.add(name, std::move(converted[i % kAhead]), hash);
            if (is_long(i)) long_value_places[colors_dict.value_text(i)] = place;
        });
    colors.index().use_texts(std::move(colors_dict).take_texts());
    colors.index().set_merged(colors_dict.size() - colors.index().size());
    return std::move(colors).take();
}

}  // namespace velquor::cards
