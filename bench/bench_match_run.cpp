// The match run's own share of the work behind "确定": six picks on a loaded colour index, set
// against loading the card.
//
// BM_SixFills runs on colour indexes built in memory. BM_LoadCard and BM_LoadAndRun run on the
// card files named in the environment variable VELQUOR_BENCH_CARDS (paths separated by ","),
// which bench/card-match-bench.sh generates and passes; without it they are not registered.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cards/card_loader.h"
#include "match/card_comparison.h"
#include "match/card_view.h"
#include "match/cell_text.h"
#include "match/colour.h"
#include "match/de2000_ranking.h"
#include "match/hue_families.h"
#include "match/match_run.h"
#include "match/nearest_name.h"
#include "match/notation.h"
#include "sampling/area_sample.h"

namespace {

using velquor::ColourIndex;

// Counts what the run shows, so that nothing can be optimised away.
class CountingCells : public velquor::ResultCells {
  public:
    void fill(velquor::Mode, int, const velquor::NamedColour& found,
              const velquor::Nearness&) override {
        filled += velquor::cell_text(found).size();
    }
    void fill_none(velquor::Mode, int) override {}
    std::size_t filled = 0;
};

// `count` distinct colours spread over the RGB cube: multiplying by an odd number permutes the
// 24-bit colour values, so the first 2^24 indexes give distinct triples.
ColourIndex spread_index(std::size_t count) {
    ColourIndex colors;
    colors.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t rgb = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFFu;
        colors.push_back(
            {{rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF}, "colour " + std::to_string(i)});
    }
    return colors;
}

constexpr std::string_view kSwatch = "#a0b1c2";

void BM_SixFills(benchmark::State& state) {
    const ColourIndex colors = spread_index(static_cast<std::size_t>(state.range(0)));
    const velquor::ColourValue to_match{160, 177, 194};
    CountingCells cells;
    for (auto _ : state) {
        for (std::size_t rank = 0; rank < 3; ++rank) {
            const int slot = static_cast<int>(rank) + 1;
            velquor::key_result_ex(to_match, colors, rank, velquor::Mode::rgb, slot, cells);
            velquor::key_result_ex(to_match, colors, rank, velquor::Mode::hsv, slot, cells);
        }
    }
    benchmark::DoNotOptimize(cells.filled);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SixFills)->Arg(30'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// What the ΔE row adds to "确定": the card's screen colours with their CIELAB values, once for the
// card read, then the three nearest by CIEDE2000 in one pass.
void BM_DeltaERow(benchmark::State& state) {
    const ColourIndex colors = spread_index(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(velquor::de2000_nearest_in({160, 177, 194}, colors, nullptr, 3));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DeltaERow)->Arg(31'881)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The run as the window makes it, on a card already read: the six cells, the ΔE row and each
// cell's place to the eye for its tooltip; against the six alone (BM_SixFills).
class WindowCells : public CountingCells {
  public:
    bool wants_eye_rank() const override { return true; }
};
void BM_RunAsTheWindowDoes(benchmark::State& state) {
    const ColourIndex colors = spread_index(static_cast<std::size_t>(state.range(0)));
    WindowCells cells;
    for (auto _ : state)
        velquor::main_p(
            kSwatch, [&] { return colors; }, cells);
    benchmark::DoNotOptimize(cells.filled);
}
BENCHMARK(BM_RunAsTheWindowDoes)->Arg(31'881)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// "色卡对比" after a colour change, its cards read and their CIELAB values kept: three cards of
// the built-in cards' sizes, with a fourth of `range(0)` colours where it is not 0.
void BM_CompareCards(benchmark::State& state) {
    std::vector<ColourIndex> indexes{spread_index(522), spread_index(1'031), spread_index(250)};
    if (state.range(0) > 0)
        indexes.push_back(spread_index(static_cast<std::size_t>(state.range(0))));
    std::vector<velquor::ScreenColours> screens;
    for (const ColourIndex& index : indexes) screens.push_back(velquor::screen_colours(index));
    std::vector<velquor::ComparedCard> cards;
    for (std::size_t i = 0; i < indexes.size(); ++i)
        cards.push_back({"card", &indexes[i], &screens[i], ""});
    std::uint8_t step = 0;
    for (auto _ : state) {
        const velquor::Colour8 colour{step, static_cast<std::uint8_t>(130 + step), 180};
        ++step;
        benchmark::DoNotOptimize(velquor::compare_cards(colour, cards, 20));
    }
}
BENCHMARK(BM_CompareCards)->Arg(0)->Arg(31'881)->Unit(benchmark::kMillisecond);

// The eyedropper loupe's name for the pixel aimed at, as a pointer move asks for it: the card
// colour nearest to the eye, the card's CIELAB values made once for the card read.
void BM_LoupeNearestName(benchmark::State& state) {
    const ColourIndex colors = spread_index(static_cast<std::size_t>(state.range(0)));
    const velquor::ScreenColours screen = velquor::screen_colours(colors);
    std::uint8_t step = 0;
    for (auto _ : state) {
        const velquor::Colour8 pixel{step, static_cast<std::uint8_t>(177 + step), 194};
        ++step;
        benchmark::DoNotOptimize(velquor::nearest_name(pixel, colors, screen));
    }
}
BENCHMARK(BM_LoupeNearestName)->Arg(31'881)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The loupe's readout for one move at a 15 × 15 sample: the square's mean and spread over a
// textured surface, then the card's nearest name for the mean.
void BM_LoupeSampleReadout(benchmark::State& state) {
    const ColourIndex colors = spread_index(static_cast<std::size_t>(state.range(0)));
    const velquor::ScreenColours screen = velquor::screen_colours(colors);
    std::vector<velquor::Colour8> square(225);
    std::uint32_t noise = 12345;
    std::uint8_t step = 0;
    for (auto _ : state) {
        for (velquor::Colour8& pixel : square) {
            noise = noise * 1664525u + 1013904223u;
            pixel = {static_cast<std::uint8_t>(120 + (noise >> 27) + step),
                     static_cast<std::uint8_t>(90 + ((noise >> 22) & 31)),
                     static_cast<std::uint8_t>(60 + ((noise >> 17) & 31))};
        }
        ++step;
        const velquor::AreaSample sample = velquor::sample_area(square, 15);
        benchmark::DoNotOptimize(velquor::nearest_name(sample.mean, colors, screen));
    }
}
BENCHMARK(BM_LoupeSampleReadout)->Arg(31'881)->Unit(benchmark::kMillisecond);

// The card view's order of a card: families, then light to dark within each.
void BM_CardViewFamilyOrder(benchmark::State& state) {
    const ColourIndex colors = spread_index(static_cast<std::size_t>(state.range(0)));
    std::vector<velquor::Colour8> colours;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const velquor::ColourValue& rgb = colors.rgb(i);
        colours.push_back(velquor::wrapped_colour(rgb[0], rgb[1], rgb[2]));
    }
    for (auto _ : state) benchmark::DoNotOptimize(velquor::family_order(colours).order);
}
BENCHMARK(BM_CardViewFamilyOrder)->Arg(31'881)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// All that the card view's reading thread does once the card is read: each colour's entry, the
// family order and the names as the search compares them.
void BM_CardViewCard(benchmark::State& state) {
    const ColourIndex colors = spread_index(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(velquor::card_view_card(colors));
}
BENCHMARK(BM_CardViewCard)->Arg(31'881)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_LoadCard(benchmark::State& state, const std::string& card) {
    const std::optional<std::string> dir_case = card;
    for (auto _ : state) {
        ColourIndex colors = velquor::cards::load_card(dir_case);
        benchmark::DoNotOptimize(colors);
    }
}

// What "确定" costs: the very run the button makes, card load included.
void BM_LoadAndRun(benchmark::State& state, const std::string& card) {
    const std::optional<std::string> dir_case = card;
    CountingCells cells;
    for (auto _ : state)
        velquor::main_p(
            kSwatch, [&] { return velquor::cards::load_card(dir_case); }, cells);
    benchmark::DoNotOptimize(cells.filled);
}

void register_card_benchmarks() {
    const char* list = std::getenv("VELQUOR_BENCH_CARDS");
    if (list == nullptr) return;
    std::string_view rest = list;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string card(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (card.empty()) continue;
        benchmark::RegisterBenchmark(("BM_LoadCard/" + card).c_str(), BM_LoadCard, card)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_LoadAndRun/" + card).c_str(), BM_LoadAndRun, card)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    register_card_benchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
