// The entry at a given rank when the index is sorted by distance and name, found in one pass
// that keeps only the num + 1 nearest entries.
#include "match/ranking.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "core/text/name_text.h"
#include "core/text/number_text.h"
#include "match/distance.h"

namespace velquor {

namespace {

struct Candidate {
    double distance;
    std::size_t position;
};

// A name as the user reads it: a text cut short, a number in its shortest form.
std::string name_text(const NameView& name) {
    if (const auto* text = std::get_if<std::string_view>(&name)) return quoted_value(*text);
    return number_text(std::get<double>(name));
}

[[noreturn]] void throw_unordered(const NameView& a, const NameView& b) {
    FaultDetails details;
    details.name = name_text(a);
    details.name_is_number = std::holds_alternative<double>(a);
    details.other_name = name_text(b);
    details.other_name_is_number = std::holds_alternative<double>(b);
    throw Error(Fault::names_unordered,
                "colours " + describe_name(a) + " and " + describe_name(b) +
                    " lie at the same distance and their names cannot be ordered (a text name "
                    "against a number name, or a number name that is not a number)",
                std::move(details));
}

// The order of two names of entries at the same distance: texts by code point, which is the
// byte order of UTF-8 compared unsigned (as std::string_view does); numbers by value.
bool name_before(const NameView& a, const NameView& b) {
    const auto* text_a = std::get_if<std::string_view>(&a);
    const auto* text_b = std::get_if<std::string_view>(&b);
    if (text_a && text_b) return *text_a < *text_b;
    if (text_a || text_b) throw_unordered(a, b);
    const double x = std::get<double>(a);
    const double y = std::get<double>(b);
    if (std::isnan(x) || std::isnan(y)) throw_unordered(a, b);
    if (x != y) return x < y;
    return std::signbit(x) && !std::signbit(y);  // -0 before 0, whatever the index order
}

[[noreturn]] void throw_beyond_list(std::size_t num, std::size_t size) {
    FaultDetails details;
    details.count = size;
    details.limit = num + 1;
    throw Error(Fault::too_few_colours,
                "no colour at rank " + std::to_string(num) + ": the card has only " +
                    std::to_string(size) + " colours",
                std::move(details));
}

// The distance of one card colour; a colour whose distance fails is named in the failure.
template <class Distance>
double distance_of(const ColourIndex& colors, std::size_t i, Distance& distance) {
    try {
        return distance(colors.rgb(i));
    } catch (const Error& e) {
        FaultDetails details = e.details();
        details.name = name_text(colors.name(i));
        details.name_is_number = colors.has_number_name(i);
        throw Error(e.fault(), e.what(), std::move(details));
    }
}

// A full sort fails on a tie between a text and a number name wherever the two rank, so every
// such tie must fail, not only those among the nearest. Cards rarely have number names; only
// for those that do is there a second pass, and only over the text-named entries.
template <class Distance>
void check_mixed_ties(std::vector<Candidate>& number_named, const ColourIndex& colors,
                      Distance distance) {
    const auto name = [&](const Candidate& c) { return colors.name(c.position); };
    const auto by_distance = [](const Candidate& a, const Candidate& b) {
        return a.distance < b.distance;
    };
    std::sort(number_named.begin(), number_named.end(), by_distance);
    for (std::size_t i = 1; i < number_named.size(); ++i)
        if (number_named[i - 1].distance == number_named[i].distance)
            name_before(name(number_named[i - 1]), name(number_named[i]));
    for (std::size_t i = 0; i < colors.size(); ++i) {
        if (colors.has_number_name(i)) continue;
        const Candidate text_named{distance(colors.rgb(i)), i};
        const auto tie =
            std::lower_bound(number_named.begin(), number_named.end(), text_named, by_distance);
        if (tie != number_named.end() && tie->distance == text_named.distance)
            throw_unordered(name(text_named), name(*tie));
    }
}

// Keeps `candidate` where it is among the nearest so far, ranks 0 to `last_rank`: `nearest` is a
// heap of them whose top is the farthest.
template <class Nearer>
void keep_if_among(std::vector<Candidate>& nearest, std::size_t last_rank,
                   const Candidate& candidate, const Nearer& nearer) {
    if (nearest.size() <= last_rank) {
        nearest.push_back(candidate);
        std::push_heap(nearest.begin(), nearest.end(), nearer);
    } else if (nearer(candidate, nearest.front())) {
        std::pop_heap(nearest.begin(), nearest.end(), nearer);
        nearest.back() = candidate;
        std::push_heap(nearest.begin(), nearest.end(), nearer);
    }
}

template <class Distance>
RankedColour ranked_pick(const ColourIndex& colors, std::size_t num, Distance distance) {
    // The num + 1 nearest so far, as a heap whose top is the farthest of them.
    std::vector<Candidate> nearest;
    nearest.reserve(std::min(num, colors.size()) + 1);
    std::vector<Candidate> number_named;
    const auto nearer = [&](const Candidate& a, const Candidate& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return name_before(colors.name(a.position), colors.name(b.position));
    };

    for (std::size_t i = 0; i < colors.size(); ++i) {
        const Candidate candidate{distance_of(colors, i, distance), i};
        if (colors.has_number_name(i)) number_named.push_back(candidate);
        keep_if_among(nearest, num, candidate, nearer);
    }
    if (!number_named.empty()) check_mixed_ties(number_named, colors, distance);

    if (num >= colors.size()) throw_beyond_list(num, colors.size());
    const Candidate& found = nearest.front();
    return {found.distance, found.position, colors[found.position]};
}

// The first `count` ranks in one pass, where the pass can answer for them: a heap of the
// nearest as ranked_pick keeps for its last rank, sorted. With distinct text names and distances
// that are numbers the order is total, so each rank is the one ranked_pick finds.
template <class Distance>
std::vector<RankedColour> first_ranks(const ColourIndex& colors, std::size_t count,
                                      Distance distance) {
    std::vector<Candidate> nearest;
    nearest.reserve(std::min(count, colors.size()) + 1);
    const auto text_name = [&](const Candidate& c) {
        return std::get<std::string_view>(colors.name(c.position));
    };
    const auto nearer = [&](const Candidate& a, const Candidate& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return text_name(a) < text_name(b);
    };
    try {
        for (std::size_t i = 0; i < colors.size() && count > 0; ++i) {
            if (colors.has_number_name(i)) return {};
            const Candidate candidate{distance(colors.rgb(i)), i};
            if (std::isnan(candidate.distance)) return {};
            keep_if_among(nearest, count - 1, candidate, nearer);
        }
    } catch (const Error&) {
        return {};
    }
    std::sort_heap(nearest.begin(), nearest.end(), nearer);
    std::vector<RankedColour> ranks;
    for (std::size_t rank = 0; rank < nearest.size(); ++rank) {
        // Two that tie in both: which of them a pick keeps at a rank depends on how many ranks
        // it keeps.
        if (rank + 1 < nearest.size() && !nearer(nearest[rank], nearest[rank + 1])) break;
        const Candidate& found = nearest[rank];
        ranks.push_back({found.distance, found.position, colors[found.position]});
    }
    return ranks;
}

// The two distances from the colour matched, as the picks take them.
auto rgb_distance_from(const ColourValue& color_to_match) {
    // The target's components are read once per pick; a colour that is not three components, or
    // whose distance fails, takes the checked path, which throws as it always has.
    const bool target_is_three = color_to_match.size() == 3;
    const Rgb target = target_is_three ? rgb_of_three(color_to_match) : Rgb{};
    return [&color_to_match, target_is_three, target](const ColourValue& card_colour) {
        if (target_is_three && card_colour.size() == 3) {
            const double sum = rgb_weighted_sum(target, rgb_of_three(card_colour));
            if (sum >= 0.0) return std::sqrt(sum);
        }
        return rgb_color_dist(color_to_match, card_colour);
    };
}

auto hsv_distance_from(const ColourValue& color_to_match) {
    // The same value for every entry, so converted once per pick.
    const Hsv target = to_hsv(color_to_match);
    return [target](const ColourValue& card_colour) {
        Hsv card_hsv;
        if (card_colour.size() != 3 || !hsv_of_three(rgb_of_three(card_colour), card_hsv))
            card_hsv = to_hsv(card_colour);  // throws
        return hsv_dist(target, card_hsv);
    };
}

}  // namespace

RankedColour rgb_min_color_diff(const ColourValue& color_to_match, const ColourIndex& colors,
                                std::size_t num) {
    return ranked_pick(colors, num, rgb_distance_from(color_to_match));
}

RankedColour hsv_min_color_diff(const ColourValue& color_to_match, const ColourIndex& colors,
                                std::size_t num) {
    if (colors.empty()) throw_beyond_list(num, 0);
    return ranked_pick(colors, num, hsv_distance_from(color_to_match));
}

std::vector<RankedColour> rgb_first_ranks(const ColourValue& color_to_match,
                                          const ColourIndex& colors, std::size_t count) {
    return first_ranks(colors, count, rgb_distance_from(color_to_match));
}

std::vector<RankedColour> hsv_first_ranks(const ColourValue& color_to_match,
                                          const ColourIndex& colors, std::size_t count) {
    if (colors.empty()) return {};
    try {
        return first_ranks(colors, count, hsv_distance_from(color_to_match));
    } catch (const Error&) {
        return {};  // the colour matched has no HSV value: the pick says so
    }
}

}  // namespace velquor
