// The card view "色卡一览" on large cards, on Qt's offscreen platform: showing a card once it is
// read (its model filled and the first screen of swatches painted), a keystroke of the name
// filter, and a page of scrolling repainted. The card's reading, its family order and its names
// folded for the search happen on the reading thread before this and are measured in
// bench_match_run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>

#include "app/cardview/card_view_model.h"
#include "app/cardview/card_view_window.h"
#include "app/platform/card_reader.h"
#include "app/platform/platform_services.h"
#include "match/card_view.h"

namespace {

using velquor::ColourIndex;

// `count` distinct colours spread over the RGB cube, named as a Chinese card names them.
velquor::CardViewCard spread_card(std::size_t count) {
    ColourIndex colors;
    colors.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t rgb = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFFu;
        colors.push_back({{rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF}, "颜色" + std::to_string(i)});
    }
    return velquor::card_view_card(colors);
}

void BM_CardViewShowsReadCard(benchmark::State& state) {
    const velquor::CardViewCard card = spread_card(static_cast<std::size_t>(state.range(0)));
    velquor::app::CardReader reader;
    for (auto _ : state) {
        state.PauseTiming();
        velquor::CardViewCard read = card;  // as the reading thread hands it over
        state.ResumeTiming();
        velquor::app::CardViewWindow window{reader,
                                            velquor::app::PlatformServices::real().clipboard};
        window.show();
        window.model()->set_card(std::move(read));
        window.swatches()->viewport()->repaint();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_CardViewShowsReadCard)->Arg(31'881)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_CardViewFilterKeystroke(benchmark::State& state) {
    velquor::app::CardReader reader;
    velquor::app::CardViewWindow window{reader, velquor::app::PlatformServices::real().clipboard};
    window.show();
    window.model()->set_card(spread_card(static_cast<std::size_t>(state.range(0))));
    const QString queries[] = {QStringLiteral("颜色1"), QStringLiteral("颜色12"),
                               QStringLiteral("颜色123"), QStringLiteral("颜色12")};
    int i = 0;
    for (auto _ : state) {
        window.search_field()->setText(queries[i++ % 4]);
        window.swatches()->viewport()->repaint();
    }
}
BENCHMARK(BM_CardViewFilterKeystroke)->Arg(31'881)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_CardViewScrollPage(benchmark::State& state) {
    velquor::app::CardReader reader;
    velquor::app::CardViewWindow window{reader, velquor::app::PlatformServices::real().clipboard};
    window.show();
    window.model()->set_card(spread_card(static_cast<std::size_t>(state.range(0))));
    QCoreApplication::processEvents();
    QScrollBar* bar = window.swatches()->verticalScrollBar();
    int at = 0;
    for (auto _ : state) {
        at = (at + bar->pageStep()) % (bar->maximum() + 1);
        bar->setValue(at);
        window.swatches()->viewport()->repaint();
    }
}
BENCHMARK(BM_CardViewScrollPage)->Arg(31'881)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
