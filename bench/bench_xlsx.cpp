// The .xlsx reader alone on large generated cards, bytes already in memory.
// Cards: bench/make-bench-cards.py FOLDER 1000 31881 1000000, then
//   VELQUOR_BENCH_CARDS=FOLDER build/bench/bench_xlsx
// (default folder: velquor-bench-cards in the temporary folder). Missing cards are skipped.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cards/xlsx/xlsx_reader.h"

namespace {

std::vector<unsigned char> read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `quick`: the quick scanner, as cards are read; else expat alone, the readers' reference.
void read_card(benchmark::State& state, const std::vector<unsigned char>& bytes, bool quick) {
    std::size_t cells = 0;
    for (auto _ : state) {
        const velquor::cards::Sheet sheet = velquor::cards::read_xlsx(bytes, {.quick_scan = quick});
        cells = sheet.cells.size();
        benchmark::DoNotOptimize(sheet.cells.data());
    }
    state.counters["cells"] = static_cast<double>(cells);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    const char* folder_env = std::getenv("VELQUOR_BENCH_CARDS");
    const std::filesystem::path folder =
        folder_env ? std::filesystem::path(folder_env)
                   : std::filesystem::temp_directory_path() / "velquor-bench-cards";
    static std::vector<std::vector<unsigned char>> cards;  // kept alive for the benchmarks
    cards.reserve(4);
    for (const char* count : {"1000", "30000", "31881", "1000000"}) {
        const std::filesystem::path path = folder / (std::string("card-") + count + ".xlsx");
        if (!std::filesystem::exists(path)) continue;
        cards.push_back(read_bytes(path));
        for (const bool quick : {true, false}) {
            benchmark::RegisterBenchmark(
                (std::string(quick ? "read_xlsx/" : "read_xlsx_expat/") + count).c_str(), read_card,
                std::cref(cards.back()), quick)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
