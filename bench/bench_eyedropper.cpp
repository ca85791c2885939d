// The eyedropper's latency: from the button's command to the overlay on the screen (less the
// fixed 0.2 s pause), and the pick. Run as it is, it starts itself under tools/with-xvfb on a
// 1920x1080 and a 3840x2160 screen; with VELQUOR_BENCH_SCREEN set it measures the display it
// is given.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "eyedropper/absorb_color.h"
#include "eyedropper/eyedropper.h"

namespace velquor {
namespace {

constexpr double kPauseMs = 200;

class BenchMainWindow : public QWidget {
  public:
    BenchMainWindow() { setGeometry(640, 360, 400, 200); }
    std::optional<Colour8> last_pick;
};

// A screen where every pixel differs from its neighbours: the hard case for the PNG writer,
// against the plain desktop that Xvfb shows otherwise.
class DetailedScreen : public QWidget {
  public:
    DetailedScreen()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint) {
        QScreen* screen = QGuiApplication::primaryScreen();
        image_ =
            QImage(screen->geometry().size() * screen->devicePixelRatio(), QImage::Format_RGB32);
        for (int y = 0; y < image_.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
            for (int x = 0; x < image_.width(); ++x)
                line[x] = qRgb(x & 255, y & 255, (x * 7 + y * 13) & 255);
        }
        image_.setDevicePixelRatio(screen->devicePixelRatio());
        setGeometry(screen->geometry());
    }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(QPointF(0, 0), image_); }

  private:
    QImage image_;
};

struct RunTimes {
    double shown_ms = 0;   // command to overlay on the screen, pause included
    double pick_ms = 0;    // the release's handling: file read afresh, pixel, colour set
    double finish_ms = 0;  // release to the command's return: overlay gone, window back, file gone
};

// One whole run of `eyedropper`; `shown` is called inside the run's wait once the window system
// shows the overlay, and must end the run (a pick, or closing the overlay).
void run_with_overlay(Eyedropper& eyedropper, const std::function<void(absorb_color&)>& shown) {
    QTimer act;
    act.setSingleShot(true);
    QObject::connect(&act, &QTimer::timeout, [&] {
        absorb_color* overlay = eyedropper.overlay();
        if (overlay == nullptr) return;
        QWindow* window = overlay->top()->windowHandle();
        while (!window->isExposed()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        shown(*overlay);
    });
    // Once the overlay is open, from the run's wait for it (a capture through the portal runs
    // the event loop during the pause already, before there is an overlay).
    const QMetaObject::Connection opened =
        QObject::connect(&eyedropper, &Eyedropper::namesWanted, &act, [&act] { act.start(0); });
    eyedropper.pick_from_screen();
    QObject::disconnect(opened);
}

// Until the X server has drawn everything sent so far: a 1-pixel grab is a round trip. A Wayland
// compositor lets no program read the screen: there the window's exposure is the end.
void wait_for_screen() {
    QCoreApplication::processEvents();
    static const bool x11 = QGuiApplication::platformName() == QStringLiteral("xcb");
    if (x11) QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 1, 1);
}

RunTimes timed_run(Eyedropper& eyedropper) {
    RunTimes times;
    QElapsedTimer clock;
    qint64 released_ns = 0;
    clock.start();
    run_with_overlay(eyedropper, [&](absorb_color& overlay) {
        wait_for_screen();
        times.shown_ms = clock.nsecsElapsed() / 1e6;

        QWidget* canvas = overlay.canvas();
        const QPointF position(canvas->width() / 2, canvas->height() / 2);
        QMouseEvent release(QEvent::MouseButtonRelease, position, position,
                            canvas->mapToGlobal(position), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        const qint64 before = clock.nsecsElapsed();
        QCoreApplication::sendEvent(canvas, &release);
        released_ns = clock.nsecsElapsed();
        times.pick_ms = (released_ns - before) / 1e6;
    });
    times.finish_ms = (clock.nsecsElapsed() - released_ns) / 1e6;
    return times;
}

std::string screen_label(bool detailed) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen->geometry().size() * screen->devicePixelRatio();
    return std::to_string(size.width()) + "x" + std::to_string(size.height()) +
           (detailed ? " detailed screen" : " plain desktop");
}

// What a run is measured on: the main window, over the detailed screen or the plain desktop.
struct BenchScene {
    explicit BenchScene(bool detailed) {
        if (detailed) screen.show();
        window.show();
        if (detailed) screen.raise();
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    }
    DetailedScreen screen;
    BenchMainWindow window;
};

// Which runs are measured: one eyedropper's after its first, which reuse what the first made,
// or the first run of each new eyedropper, which makes the capture's shared memory afresh.
enum class Measured { later_runs, first_runs };

// Runs `report` on each whole run's times, with or without the detailed screen shown.
template <typename Report>
void each_run(benchmark::State& state, Measured measured, Report report) {
    const bool detailed = state.range(0) != 0;
    BenchScene scene(detailed);
    BenchMainWindow& window = scene.window;
    std::optional<Eyedropper> eyedropper;
    const auto new_eyedropper = [&] {
        eyedropper.reset();
        eyedropper.emplace(&window);
        QObject::connect(&*eyedropper, &Eyedropper::picked, &window,
                         [&window](Colour8 colour) { window.last_pick = colour; });
    };
    new_eyedropper();
    timed_run(*eyedropper);  // the first run also pays for the X server's and Qt's first buffers
    for (auto _ : state) {
        if (measured == Measured::first_runs) new_eyedropper();
        window.last_pick.reset();
        const RunTimes times = timed_run(*eyedropper);
        if (!window.last_pick) {
            state.SkipWithError("the run picked nothing");
            break;
        }
        report(state, times);
    }
    state.SetLabel(screen_label(detailed));
}

// Six whole runs, on the plain desktop (0) and on the detailed screen (1), timed by the runs.
void six_runs_on_each_screen(benchmark::internal::Benchmark* runs) {
    runs->Arg(0)->Arg(1)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);
}

void overlay_beyond_pause(benchmark::State& state, const RunTimes& times) {
    state.SetIterationTime((times.shown_ms - kPauseMs) / 1e3);
}

void BM_CommandToOverlayBeyondPause(benchmark::State& state) {
    each_run(state, Measured::later_runs, overlay_beyond_pause);
}
void BM_FirstRunToOverlayBeyondPause(benchmark::State& state) {
    each_run(state, Measured::first_runs, overlay_beyond_pause);
}
BENCHMARK(BM_CommandToOverlayBeyondPause)->Apply(six_runs_on_each_screen);
BENCHMARK(BM_FirstRunToOverlayBeyondPause)->Apply(six_runs_on_each_screen);

void BM_Pick(benchmark::State& state) {
    double finish_ms = 0;
    each_run(state, Measured::later_runs, [&](benchmark::State& s, const RunTimes& t) {
        s.SetIterationTime(t.pick_ms / 1e3);
        finish_ms += t.finish_ms;
    });
    state.counters["release_to_return_ms"] =
        benchmark::Counter(finish_ms, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Pick)->Apply(six_runs_on_each_screen);

// A pointer move over the open overlay until the screen shows it: the loupe's old and new places
// repainted, the X server's drawing included (a 1-pixel grab is a round trip).
void BM_LoupeFollowsPointer(benchmark::State& state) {
    const bool detailed = state.range(0) != 0;
    BenchScene scene(detailed);
    Eyedropper eyedropper(&scene.window);
    run_with_overlay(eyedropper, [&](absorb_color& overlay) {
        QWidget* canvas = overlay.canvas();
        int step = 0;
        for (auto _ : state) {
            // Across the screen in steps of 37 logical pixels, as a hand moves the mouse.
            const QPointF position((step * 37) % canvas->width(), (step * 23) % canvas->height());
            ++step;
            QMouseEvent move(QEvent::MouseMove, position, position, canvas->mapToGlobal(position),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(canvas, &move);
            wait_for_screen();
        }
        overlay.top()->close();
    });
    state.SetLabel(screen_label(detailed));
}
BENCHMARK(BM_LoupeFollowsPointer)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond);

// Starts this program again under a private Xvfb of each screen size.
int run_on_xvfb_screens(const char* with_xvfb, int argc, char** argv) {
    std::string arguments;
    for (int i = 0; i < argc; ++i) arguments += " '" + std::string(argv[i]) + "'";
    int status = 0;
    for (const char* size : {"1920x1080", "3840x2160"}) {
        qputenv("VELQUOR_BENCH_SCREEN", size);
        const std::string command = std::string("'") + with_xvfb + "' " + size + arguments;
        if (std::system(command.c_str()) != 0) status = 1;
    }
    return status;
}

}  // namespace
}  // namespace velquor

int main(int argc, char** argv) {
#ifdef VELQUOR_WITH_XVFB
    if (qEnvironmentVariableIsEmpty("VELQUOR_BENCH_SCREEN"))
        return velquor::run_on_xvfb_screens(VELQUOR_WITH_XVFB, argc, argv);
#endif
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
