// The work on a card after its workbook is read: the card map from the sheet's cells, the colour
// index from the map, and the sheet's text store that both read from. The sheets are built in
// memory like the generated bench cards (a name, a colour text and "R,G,B" on each row), so that
// the reading itself, measured by bench_load, stays out.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cards/card_loader.h"

namespace {

using velquor::ColourIndex;
using velquor::TextStore;
using namespace velquor::cards;

// The three texts of row `i`: `count` rows give distinct colours spread over the RGB cube (an odd
// multiplier permutes the 24-bit colour values).
std::vector<std::string> row_texts(std::size_t i) {
    const std::uint32_t rgb = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFFu;
    const unsigned r = rgb >> 16, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", r, g, b);
    return {"colour " + std::to_string(i), hex,
            std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b)};
}

Sheet bench_sheet(std::size_t count) {
    Sheet sheet;
    sheet.cells.reserve(3 * count);
    sheet.texts.reserve(3 * count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::vector<std::string> texts = row_texts(i);
        for (std::uint32_t col = 0; col < texts.size(); ++col) {
            Cell cell;
            cell.row = static_cast<std::uint32_t>(i);
            cell.col = col;
            cell.text = static_cast<std::uint32_t>(sheet.texts.size());
            sheet.texts.push_back(texts[col]);
            sheet.cells.push_back(cell);
        }
    }
    finish_sheet(sheet);
    return sheet;
}

// Appending a card's texts as a reader does: room for the count reserved, the bytes growing.
void BM_TextStoreAppend(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < count; ++i)
        for (std::string& text : row_texts(i)) texts.push_back(std::move(text));
    for (auto _ : state) {
        TextStore store;
        store.reserve(texts.size());
        for (const std::string& text : texts) store.push_back(text);
        benchmark::DoNotOptimize(store);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_TextStoreAppend)->Arg(31'881)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The map from a copy of the sheet, which it takes over; the copy stays out of the time.
void BM_ReadCardMap(benchmark::State& state) {
    const Sheet sheet = bench_sheet(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Sheet copy = sheet;
        state.ResumeTiming();
        CardMap colors_dict = read_card_map(std::move(copy));
        benchmark::DoNotOptimize(colors_dict);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadCardMap)->Arg(31'881)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The index from a map, whose texts it takes over. Making the map and freeing the index stay
// out of the time.
void BM_IndexCard(benchmark::State& state) {
    const Sheet sheet = bench_sheet(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto colors_dict = std::make_unique<CardMap>(read_card_map(Sheet(sheet)));
        state.ResumeTiming();
        auto colors = std::make_unique<ColourIndex>(index_card(std::move(*colors_dict)));
        benchmark::DoNotOptimize(*colors);
        state.PauseTiming();
        colors.reset();
        colors_dict.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IndexCard)->Arg(31'881)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
