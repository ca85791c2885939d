/*
 * Checks the picks that rank the colours of an index by distance from a given colour, under an RGB
 * and an HSV measure. Most tests walk a table of the two modes, so that one set of expectations
 * holds both pickers to the same rules on ranks, ties and refusals. Small hand-made indexes fix
 * the edge cases, and a large random one is compared with a plain sort by distance and name. The
 * pick then serves as the yardstick for the functions that find several ranks in one pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "match/distance.h"
#include "match/ranking.h"

namespace velquor {
namespace {

using Pick = RankedColour (*)(const ColourValue&, const ColourIndex&, std::size_t);
using FirstRanks = std::vector<RankedColour> (*)(const ColourValue&, const ColourIndex&,
                                                 std::size_t);
using Measure = double (*)(const ColourValue&, const ColourValue&);

// Ties together the functions of one measure: the pick for a rank, the distance behind it and the
// one-pass search. A row that mixed measures would make the full-sort and first-ranks tests
// compare unlike results.
struct Mode {
    const char* name;
    Pick pick;
    Measure distance;
    FirstRanks first_ranks;
};
// The name goes into the failure trace. A test that must treat one mode apart tells it by its pick
// pointer.
const Mode kModes[] = {{"rgb", rgb_min_color_diff, rgb_color_dist, rgb_first_ranks},
                       {"hsv", hsv_min_color_diff, hsv_color_dist, hsv_first_ranks}};

const ColourValue kGrey100{100, 100, 100};

// The index in the order given by `order` (positions into `entries`).
ColourIndex permuted(const ColourIndex& entries, const std::vector<std::size_t>& order) {
    // Takes positions rather than a shuffled index, so the caller can step through orders with
    // std::next_permutation while the entries stay as they are.
    ColourIndex index;
    for (std::size_t i : order) index.push_back(entries[i]);
    return index;
}

// Both greys lie 10 steps from 100, yet neither measure calls it a tie. Under HSV the two
// distances part only at the 16th significant digit, so they are compared exactly: a change in the
// order of the arithmetic could already show here. The names alone would prove little, since
// "dark" also sorts before "light" in a tie.
TEST(RankedPick, TheDarkerGreyWinsByTheLastBits) {
    const ColourIndex greys{{{90, 90, 90}, "dark"}, {{110, 110, 110}, "light"}};
    const ColourIndex reversed{greys[1], greys[0]};
    const struct {
        Pick pick;
        double dark, light;
    } cases[] = {
        {rgb_min_color_diff, 28.38806708709095, 28.491484796029024},
        {hsv_min_color_diff, 0.0015378700499807745, 0.0015378700499807788},
    };
    for (const auto& c : cases) {
        // Both orders are tried, so a pick that favoured the earlier entry would fail in one of
        // them.
        for (const ColourIndex* index : {&greys, &reversed}) {
            const RankedColour first = c.pick(kGrey100, *index, 0);
            const RankedColour second = c.pick(kGrey100, *index, 1);
            EXPECT_EQ(std::get<std::string_view>(first.entry.name), "dark");
            EXPECT_EQ(first.distance, c.dark);
            EXPECT_EQ(std::get<std::string_view>(second.entry.name), "light");
            EXPECT_EQ(second.distance, c.light);
            // Ranks count from 0, so two entries answer for ranks 0 and 1, and rank 2 is the first
            // beyond the list.
            EXPECT_THROW(c.pick(kGrey100, *index, 2), Error);
        }
    }
}

TEST(RankedPick, AnExactMatchRanksFirstAndItsPositionIsGiven) {
    const ColourIndex index{{{0, 0, 0}, "black"}, {{100, 100, 100}, "same"}, {{255, 0, 0}, "red"}};
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        const RankedColour found = mode.pick(kGrey100, index, 0);
        // The position is the place in the index as given, not the rank: the match has rank 0 but
        // stands second.
        EXPECT_EQ(found.position, 1u);
        EXPECT_EQ(found.entry.rgb, index.rgb(1));
        EXPECT_EQ(std::get<std::string_view>(found.entry.name), "same");
        EXPECT_EQ(found.distance, 0.0);
    }
}

TEST(RankedPick, FailsForARankBeyondTheList) {
    const ColourIndex one{{{1, 2, 3}, "only"}};
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        EXPECT_EQ(mode.pick(kGrey100, one, 0).position, 0u);
        EXPECT_THROW(mode.pick(kGrey100, one, 1), Error);
        // An empty index has no rank 0 either, and the pick throws rather than return an empty
        // result.
        EXPECT_THROW(mode.pick(kGrey100, ColourIndex{}, 0), Error);
    }
}

// Ties come out in name order whatever the order of the index: texts by code point (so "é",
// whose UTF-8 bytes are above 0x7F, after "z"), numbers by value.
TEST(RankedPick, OrdersTiesByNameWhateverTheIndexOrder) {
    // Each fixture lists its names in the order the ranks must give them. The last one is tried
    // under HSV alone, where -10 and 10 are expected to tie around black and fall back to name
    // order.
    const struct {
        const char* what;
        ColourValue to_match;
        ColourIndex entries;
        std::vector<Name> expected;
        bool hsv_only;
    } fixtures[] = {
        {"texts, one triple",
         kGrey100,
         {{{7, 8, 9}, "b"},
          {{7, 8, 9}, "\u00e9"},
          {{7, 8, 9}, "a"},
          {{7, 8, 9}, "z"},
          {{7, 8, 9}, "B"}},
         {"B", "a", "b", "z", "\u00e9"},
         false},
        {"numbers, one triple",
         kGrey100,
         {{{7, 8, 9}, 10.0},
          {{7, 8, 9}, 0.0},
          {{7, 8, 9}, 2.0},
          {{7, 8, 9}, -0.0},
          {{7, 8, 9}, -1.0}},
         {-1.0, -0.0, 0.0, 2.0, 10.0},
         false},
        {"greys either side of black",
         {0, 0, 0},
         {{{10, 10, 10}, "y"}, {{-10, -10, -10}, "x"}, {{20, 20, 20}, "far"}},
         {"x", "y", "far"},
         true},
    };
    for (const auto& f : fixtures) {
        for (const Mode& mode : kModes) {
            if (f.hsv_only && mode.pick != hsv_min_color_diff) continue;
            SCOPED_TRACE(testing::Message() << f.what << ", " << mode.name);
            std::vector<std::size_t> order(f.entries.size());
            // std::next_permutation visits all orders only when it starts from the ascending one,
            // which std::iota provides. Five entries give 120 orders, three give 6.
            std::iota(order.begin(), order.end(), 0);
            do {
                const ColourIndex index = permuted(f.entries, order);
                for (std::size_t rank = 0; rank < f.expected.size(); ++rank) {
                    const Name name = to_name(mode.pick(f.to_match, index, rank).entry.name);
                    ASSERT_EQ(name, f.expected[rank]) << "rank " << rank;
                    // -0.0 and 0.0 compare equal, so the name check above cannot tell them apart.
                    // The sign bit shows that -0.0 really came before 0.0.
                    if (const double* number = std::get_if<double>(&name)) {
                        ASSERT_EQ(std::signbit(*number),
                                  std::signbit(std::get<double>(f.expected[rank])));
                    }
                }
            } while (std::next_permutation(order.begin(), order.end()));
        }
    }
}

TEST(RankedPick, FailsOnATextNumberTieAnywhereInTheList) {
    // The tie lies far behind the ranks asked for.
    ColourIndex far_tie{{{100, 100, 101}, "near"}, {{0, 0, 0}, "black"}, {{0, 0, 0}, 5.0}};
    // Adds 50 entries to the first three. A pick that checked names only among the ranks it keeps
    // would miss the clash between "black" and 5.0.
    for (int i = 0; i < 50; ++i) far_tie.push_back({{i, 100, 100}, "filler " + std::to_string(i)});
    // Here 2.0 and "x" both match exactly, so the clash sits at the very front, at distance 0.
    const ColourIndex near_tie{{{1, 2, 3}, 1.0}, {{100, 100, 100}, 2.0}, {{100, 100, 100}, "x"}};
    // The tied names are both numbers, but NaN is neither below nor above 3.0, so order by value
    // cannot settle them.
    const ColourIndex nan_tie{{{0, 0, 0}, std::numeric_limits<double>::quiet_NaN()},
                              {{0, 0, 0}, 3.0},
                              {{100, 100, 100}, "x"}};
    // Number names apart from every text name are fine.
    const ColourIndex apart{{{0, 0, 0}, 5.0}, {{100, 100, 100}, 6.0}, {{9, 9, 9}, "x"}};
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        for (std::size_t rank : {0, 1, 2}) {
            EXPECT_THROW(mode.pick(kGrey100, far_tie, rank), Error);
            EXPECT_THROW(mode.pick(kGrey100, near_tie, rank), Error);
            EXPECT_THROW(mode.pick(kGrey100, nan_tie, rank), Error);
        }
        // 6.0 matches exactly at position 1, "x" comes next, and the black 5.0 at position 0 is
        // last. Texts and numbers may share an index as long as they do not share a distance.
        EXPECT_EQ(mode.pick(kGrey100, apart, 0).position, 1u);
        EXPECT_EQ(mode.pick(kGrey100, apart, 2).position, 0u);
    }
}

TEST(RankedPick, FailsOnAColourTheMeasureRefuses) {
    // One entry of the wrong size fails the whole pick, even at rank 0 with good entries around
    // it.
    const ColourIndex four_components{{{1, 2, 3}, "a"}, {{1, 2, 3, 4}, "b"}, {{5, 6, 7}, "c"}};
    const ColourIndex good{{{1, 2, 3}, "a"}, {{5, 6, 7}, "c"}};
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        EXPECT_THROW(mode.pick(kGrey100, four_components, 0), Error);
        EXPECT_THROW(mode.pick(ColourValue{100, 100}, good, 0), Error);
    }
    // The second colour has 0 as its largest component although its components differ. HSV refuses
    // it, while the RGB measure ranks it behind the first entry.
    const ColourIndex no_hue{{{1, 2, 3}, "a"}, {{-3, 0, -7}, "b"}};
    EXPECT_THROW(hsv_min_color_diff(kGrey100, no_hue, 0), Error);
    EXPECT_EQ(rgb_min_color_diff(kGrey100, no_hue, 0).position, 0u);
    // Three components are not enough for the RGB measure either: with reds as far below zero as
    // -2000 and -1000 the pick throws.
    const ColourIndex negative_sum{{{-1000, 0, 0}, "a"}, {{1, 2, 3}, "b"}};
    EXPECT_THROW(rgb_min_color_diff(ColourValue{-2000, 0, 0}, negative_sum, 0), Error);
}

// The one-pass pick against the plain full sort it stands for. Some triples come twice under
// different names, so that many distances tie exactly.
TEST(RankedPick, AgreesWithAFullSort) {
    // A fixed seed repeats the same generator sequence on each run, so a failure can be
    // reproduced.
    std::mt19937 random(20240611);
    std::vector<std::pair<ColourValue, std::string>> entries;
    // Steps of 17 spread 16 levels over 0 to 255. Each triple comes zero, one or two times, and
    // the running count at the end of each name keeps names unique, so the full sort has exactly
    // one right answer.
    for (int r = 0; r < 16; ++r)
        for (int g = 0; g < 16; ++g)
            for (int b = 0; b < 16; ++b)
                for (unsigned copies = random() % 3; copies > 0; --copies)
                    entries.emplace_back(
                        ColourValue{r * 17, g * 17, b * 17},
                        std::to_string(random() % 100000) + "-" + std::to_string(entries.size()));
    std::shuffle(entries.begin(), entries.end(), random);
    ColourIndex index;
    for (const auto& [rgb, name] : entries) index.push_back({rgb, name});
    // This is 7, 4 and 10 times 17, a point of the same grid, which gives it many neighbours at
    // equal distances.
    const ColourValue to_match{119, 68, 170};

    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        std::vector<std::pair<double, std::string>> sorted;
        for (const ColourEntry& entry : index)
            sorted.emplace_back(mode.distance(to_match, entry.rgb),
                                std::string(std::get<std::string_view>(entry.name)));
        // Pairs compare by distance first and then by name, which is the very order the pick
        // promises.
        std::sort(sorted.begin(), sorted.end());
        const bool has_ties =
            std::adjacent_find(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
                return a.first == b.first;
            }) != sorted.end();
        // Without a tie in the data the test would pass without trying the name order.
        EXPECT_TRUE(has_ties);
        for (std::size_t rank : {0, 1, 2, 3, 10, 100}) {
            const RankedColour found = mode.pick(to_match, index, rank);
            EXPECT_EQ(found.distance, sorted[rank].first) << "rank " << rank;
            EXPECT_EQ(std::get<std::string_view>(found.entry.name), sorted[rank].second);
        }
        // The last rank makes the pick order the whole list, the far end from the nearest few.
        const std::size_t last = index.size() - 1;
        EXPECT_EQ(std::get<std::string_view>(mode.pick(to_match, index, last).entry.name),
                  sorted[last].second);
    }
}

// The ranks found in one pass are each rank's pick, bit for bit; where the pass cannot answer
// for a rank it gives fewer, and the pick of that rank decides.
TEST(FirstRanks, AreThePicksOfTheirRanksOrStopShort) {
    ColourIndex many_ties;
    std::mt19937 random(20270103);
    // Eight levels a component make 512 triples, so 600 entries must repeat some of them. The
    // index i in the name keeps the names distinct.
    for (int i = 0; i < 600; ++i)
        many_ties.push_back(
            {{static_cast<int>(random() % 8) * 30, static_cast<int>(random() % 8) * 30,
              static_cast<int>(random() % 8) * 30},
             "c" + std::to_string(random() % 1000000) + "-" + std::to_string(i)});
    // The count is how many of three ranks the pass may answer for. A number name or a colour of
    // the wrong size gives 0, while two equal names at one distance stop it after the nearest,
    // giving 1.
    const struct {
        const char* what;
        ColourIndex index;
        ColourValue to_match;
        std::size_t ranks;  // answered for, of three
    } cases[] = {
        {"triples under several names", many_ties, {119, 68, 170}, 3},
        {"the matched colour itself twice", many_ties, {60, 90, 120}, 3},
        {"fewer colours than ranks", {{{1, 2, 3}, "a"}, {{9, 9, 9}, "b"}}, kGrey100, 2},
        {"no colours", {}, kGrey100, 0},
        {"a number name", {{{1, 2, 3}, "a"}, {{9, 9, 9}, 4.0}, {{5, 5, 5}, "c"}}, kGrey100, 0},
        {"a tie in distance and name after the nearest",
         {{{100, 100, 100}, "x"}, {{0, 0, 0}, "y"}, {{0, 0, 0}, "y"}},
         kGrey100,
         1},
        {"a colour of four components", {{{1, 2, 3}, "a"}, {{1, 2, 3, 4}, "b"}}, kGrey100, 0},
        {"a colour matched of two components", {{{1, 2, 3}, "a"}}, {100, 100}, 0},
    };
    for (const auto& c : cases) {
        for (const Mode& mode : kModes) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << mode.name);
            const std::vector<RankedColour> ranks = mode.first_ranks(c.to_match, c.index, 3);
            ASSERT_EQ(ranks.size(), c.ranks);
            // Only the answered ranks are compared. The position is checked as well as the
            // distance, since tied colours share a distance.
            for (std::size_t rank = 0; rank < ranks.size(); ++rank) {
                const RankedColour picked = mode.pick(c.to_match, c.index, rank);
                EXPECT_EQ(ranks[rank].position, picked.position) << "rank " << rank;
                EXPECT_EQ(ranks[rank].distance, picked.distance) << "rank " << rank;
            }
        }
    }
}

}  // namespace
}  // namespace velquor
