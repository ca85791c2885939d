// The ranked picks of one match run over cards of a thousand to a million colours.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <unordered_set>

#include "match/distance.h"
#include "match/ranking.h"

namespace {

using velquor::ColourIndex;
using velquor::ColourValue;

// `size` distinct random colours of components 0..255 with distinct text names, as a card gives.
ColourIndex random_card(std::size_t size) {
    // The constant seed makes each call draw the same sequence, so both measures and repeated runs
    // at one size work on an identical card.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> component(0, 255);
    std::unordered_set<std::uint32_t> seen;
    ColourIndex index;
    index.reserve(size);
    // Counts accepted colours, not draws. Only 2^24 distinct triples exist, so a larger size would
    // never finish.
    while (index.size() < size) {
        const int r = component(random), g = component(random), b = component(random);
        // Packs the triple into one 24-bit key, so 1,2,3 becomes 0x010203. A repeated colour is
        // drawn again and uses up no name number.
        if (!seen.insert(static_cast<std::uint32_t>(r << 16 | g << 8 | b)).second) continue;
        index.push_back({{r, g, b}, "colour " + std::to_string(index.size())});
    }
    return index;
}

const ColourValue kToMatch{123, 45, 67};

// What "确定" costs in picks: ranks 0 to 2 by both measures.
void BM_MatchRunPicks(benchmark::State& state) {
    // Built before the timed loop, so generating the card is not measured.
    const ColourIndex index = random_card(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        for (std::size_t rank = 0; rank < 3; ++rank) {
            benchmark::DoNotOptimize(velquor::rgb_min_color_diff(kToMatch, index, rank));
            benchmark::DoNotOptimize(velquor::hsv_min_color_diff(kToMatch, index, rank));
        }
    }
    // Six picks per iteration, three ranks by two measures, each counted as the whole card: 1,000
    // colours give 6,000 items.
    state.SetItemsProcessed(state.iterations() * 6 * state.range(0));
}
BENCHMARK(BM_MatchRunPicks)
    ->Arg(1'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

void BM_RgbPick(benchmark::State& state) {
    const ColourIndex index = random_card(static_cast<std::size_t>(state.range(0)));
    // Rank 2 is the highest rank that BM_MatchRunPicks asks for.
    for (auto _ : state) benchmark::DoNotOptimize(velquor::rgb_min_color_diff(kToMatch, index, 2));
    // One pick per iteration, so there is no factor of 6 and the items rate stays comparable with
    // BM_MatchRunPicks.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RgbPick)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_HsvPick(benchmark::State& state) {
    const ColourIndex index = random_card(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(velquor::hsv_min_color_diff(kToMatch, index, 2));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HsvPick)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
