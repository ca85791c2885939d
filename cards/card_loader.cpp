#include "cards/card_loader.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "cards/position_table.h"
#include "match/message_text.h"
#include "match/number_text.h"

namespace velquor::cards {
namespace {

std::string where(const CardMapEntry& entry) {
    return "colour " + describe_name(entry.name) + " (row " +
           std::to_string(std::uint64_t{entry.row} + 1) + ", value \"" + quoted_value(entry.value) +
           "\")";
}

// The value's column is the sheet's last; load_card adds it, as the map entry does not know it.
FaultDetails about_value(const CardMapEntry& entry, std::string_view piece) {
    FaultDetails details;
    details.row = entry.row;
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

std::string in_card(const std::string& dir_case, const char* what) {
    return "colour card \"" + dir_case + "\": " + what;
}

// One name's value converted to integers, piece by piece: the value cut at every "," (k commas
// give k + 1 pieces, the empty text one empty piece).
ColourValue convert_value(const CardMapEntry& entry) {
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
    void add(Name name, ColourValue rgb, std::uint64_t hash) {
        const auto position = static_cast<std::uint32_t>(colors_.size());
        const auto found = positions_.find_or_add(
            hash, [&](std::uint32_t at) { return colors_[at].rgb == rgb; }, position);
        if (found) {
            colors_[*found].name = std::move(name);
        } else {
            colors_.push_back({std::move(rgb), std::move(name)});
        }
    }

    const PositionTable& positions() const { return positions_; }
    ColourIndex take() && { return std::move(colors_); }

  private:
    ColourIndex colors_;
    PositionTable positions_;
};

}  // namespace

ColourIndex index_card(const CardMap& colors_dict) {
    ColourIndexBuilder colors(colors_dict.size());
    // Each value is converted a few names ahead of its insertion, so that the index's cache
    // misses overlap; conversion still runs in map order, so the first bad value stops it.
    constexpr std::size_t kAhead = kPrefetchAhead;
    ColourValue converted[kAhead];
    for_each_prefetched(
        colors.positions(), colors_dict.size(),
        [&](std::size_t i) {
            converted[i % kAhead] = convert_value(colors_dict[i]);
            return ColourIndexBuilder::hash_of(converted[i % kAhead]);
        },
        [&](std::size_t i, std::uint64_t hash) {
            colors.add(to_name(colors_dict.name(i)), std::move(converted[i % kAhead]), hash);
        });
    return std::move(colors).take();
}

ColourIndex load_card(const std::optional<std::string>& dir_case) {
    if (!dir_case) throw Error(Fault::no_card_chosen, "no colour card chosen");
    if (dir_case->empty())
        throw Error(Fault::card_path_empty, "the colour card path is empty: no file was picked");
    const Sheet sheet = read_workbook(*dir_case);
    try {
        return index_card(read_card_map(sheet));
    } catch (const CardError& e) {
        FaultDetails details = e.details();
        details.path = *dir_case;
        if (details.row && !details.column) details.column = sheet.col_count - 1;  // a value
        throw CardError(e.fault(), in_card(*dir_case, e.what()), std::move(details));
    }
}

}  // namespace velquor::cards
