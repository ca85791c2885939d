// "图片取色" on a 24-megapixel phone photo, on Qt's offscreen platform: from the drop on the
// main window until the photo window has painted the photo fitted, and the memory that takes
// beyond the decoded photo itself.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include "app/photo/photo_view.h"
#include "app/photo/photo_window.h"
#include "app/platform/platform_services.h"
#include "app/window/main_window.h"

namespace {

// A photo-like 6000 x 4000 JPEG: a woven texture under a soft gradient, at a camera's quality,
// so that the decoder has as much to do as with a real photo.
QString make_photo(const QTemporaryDir& dir) {
    QImage photo(6000, 4000, QImage::Format_RGB32);
    std::uint32_t noise = 2463534242u;
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const int weave = ((x / 3 + y / 3) % 2) * 18 + static_cast<int>(noise & 15);
            line[x] = qRgb(120 + weave + x / 100, 80 + weave + y / 100, 60 + weave / 2);
        }
    }
    const QString path = dir.filePath(QStringLiteral("布料.jpg"));
    photo.save(path, "jpeg", 92);
    return path;
}

// The process's resident memory now ("VmRSS:") or at its peak since the peak was last reset
// ("VmHWM:"), in bytes (Linux).
std::int64_t memory(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::stoll(line.substr(6)) * 1024;
    return 0;
}

// The peak starts again from the memory now.
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_PhotoShownFromTheDrop(benchmark::State& state) {
    const QTemporaryDir dir;
    const QString path = make_photo(dir);
    velquor::app::MainWindow window{QString::fromUtf8(VELQUOR_SOURCE_DIR),
                                    velquor::app::PlatformServices::real()};
    window.show();
    QCoreApplication::processEvents();
    std::int64_t peak = 0, shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::int64_t before = memory("VmRSS:");
        reset_peak();
        state.ResumeTiming();
        window.drag_files({path});
        velquor::app::PhotoWindow* photo = window.photo_window();
        photo->view()->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        peak = std::max(peak, memory("VmHWM:") - before);
        shown = std::max(shown, memory("VmRSS:") - before);
        photo->close();
        delete photo;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // What showing the photo took beyond the memory before, at its peak and once shown,
    // against the decoded photo.
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["shown_MB"] = static_cast<double>(shown) / 1e6;
    state.counters["decoded_MB"] = 6000.0 * 4000 * 4 / 1e6;
}
BENCHMARK(BM_PhotoShownFromTheDrop)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
