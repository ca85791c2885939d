// "批量命名": a list of 10,000 colours named on the 522-colour card 中国传统颜色, read from a
// CSV file as the record window reads it (each colour's three rows' first names and ΔE); and
// the list reader alone on the same file. The goal for the whole is 2 s.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "cards/card_loader.h"
#include "record/batch_naming.h"

namespace {

const std::string kCard = VELQUOR_SOURCE_DIR "/bin/中国传统颜色.xlsx";

// 10,000 random colours, each row "名称 N,#RRGGBB", written once.
const std::string& list_file() {
    static const std::string path = [] {
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / "velquor-bench-10000-colours.csv";
        std::ofstream out(file, std::ios::binary);
        std::mt19937 random(2027);
        std::uniform_int_distribution<int> component(0, 255);
        for (int i = 0; i < 10000; ++i) {
            char line[64];
            std::snprintf(line, sizeof line, "名称 %d,#%02X%02X%02X\n", i, component(random),
                          component(random), component(random));
            out << line;
        }
        return file.string();
    }();
    return path;
}

void BM_BatchNaming10000On522(benchmark::State& state) {
    const velquor::ColourIndex card = velquor::cards::load_card(kCard);
    for (auto _ : state) {
        // A namer of its own each time: it remembers the colours it named.
        const velquor::record::BatchNamer namer(card, "中国传统颜色");
        const velquor::record::BatchOutcome outcome =
            velquor::record::name_list_file(list_file(), namer, "", [](double) { return true; });
        if (outcome.entries.size() != 10000) state.SkipWithError("not every colour was named");
        benchmark::DoNotOptimize(outcome.entries.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 10000);
}
BENCHMARK(BM_BatchNaming10000On522)->Unit(benchmark::kMillisecond);

void BM_ListReading10000(benchmark::State& state) {
    std::ifstream in(list_file(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        std::size_t colours = 0;
        velquor::record::ListLines lines(
            [&](velquor::record::ListRow row) { colours += row.colour.has_value(); });
        lines.feed(text);
        lines.finish();
        if (colours != 10000) state.SkipWithError("not every row was read");
    }
}
BENCHMARK(BM_ListReading10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
