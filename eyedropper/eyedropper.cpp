#include "eyedropper/eyedropper.h"

#include <optional>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include "core/error.h"
#include "core/failure_report.h"
#include "eyedropper/absorb_color.h"
#include "eyedropper/capture_file.h"
#include "eyedropper/capture_writer.h"
#include "eyedropper/loupe.h"
#include "eyedropper/overlay_window.h"

namespace velquor {

namespace {

// Time for the window system to take the minimised window off the screen before the capture.
constexpr qint64 kMinimiseDelayMs = 200;

// Brings the host's window back when a run stops early; a run that ends normally restores it
// itself before it deletes the capture file.
class WindowRestorer {
  public:
    explicit WindowRestorer(QWidget* window) : window_(window) {}
    ~WindowRestorer() { restore(); }
    WindowRestorer(const WindowRestorer&) = delete;
    WindowRestorer& operator=(const WindowRestorer&) = delete;

    void restore() {
        if (window_) window_->showNormal();
        window_ = nullptr;
    }
    // The program is closing: the window stays as it is.
    void dismiss() { window_ = nullptr; }

  private:
    QPointer<QWidget> window_;
};

// Waits until `ms` have passed since `since`: without handling any event, unless the capture
// answers through the event loop, which then runs (user input still waits).
void pause_until(const QElapsedTimer& since, qint64 ms, bool run_event_loop) {
    const qint64 left = ms - since.elapsed();
    if (left <= 0) return;
    if (!run_event_loop) {
        QThread::msleep(static_cast<unsigned long>(left));
        return;
    }
    QEventLoop pause;
    QTimer::singleShot(static_cast<int>(left), &pause, &QEventLoop::quit);
    pause.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

Eyedropper::Eyedropper(QWidget* window, QObject* parent) : QObject(parent), window_(window) {}

Eyedropper::~Eyedropper() = default;

void Eyedropper::pick_from_screen() {
    // One fixed overlay at a time: a press during the wait must not start a second run.
    if (running_) return;
    running_ = true;
    // The wait handles every event of the program, so this object, and the window that owns
    // it, may be gone by the end of the run: only one still here is reset and reports.
    const QPointer<Eyedropper> self(this);
    run_handler(
        "eyedropper",
        [&] {
            const auto end_of_run = qScopeGuard([&] {
                if (!self) return;
                running_ = false;
                overlay_ = nullptr;
            });
            run();
        },
        [&](const std::exception& failure) {
            if (self) emit failed(failure);
        });
}

void Eyedropper::name_with(PixelNamer namer) {
    if (overlay_) overlay_->name_with(std::move(namer));
}

void Eyedropper::note_in_loupe(const QString& note) {
    if (overlay_ && overlay_->loupe()) overlay_->loupe()->show_note(note);
}

void Eyedropper::run() {
    WindowRestorer restorer(window_);
    if (window_) window_->showMinimized();
    // The pause also makes the overlay's window and the capture's memory ready, off the screen,
    // so that what follows it is only the capture and a copy.
    QElapsedTimer paused;
    paused.start();
    std::unique_ptr<QWidget> top = make_overlay_window(window_);
    if (!grabber_) grabber_ = make_screen_grabber();
    grabber_->prepare();
    pause_until(paused, kMinimiseDelayMs, grabber_->needs_event_loop());

    CaptureFile file;
    GrabResult grabbed = grab_and_wait(*grabber_);
    if (grabbed.picked) {
        // The platform picked the pixel itself: no capture, no overlay.
        top.reset();
        emit picked(*grabbed.picked);
        emit pickedWithoutLoupe();
        return;
    }
    if (grabbed.capture.isNull()) throw Error(grabbed.fault, grabbed.failure.toStdString());
    QImage capture = std::move(grabbed.capture);
    // The overlay shows the capture from memory at once; the file is written meanwhile, and
    // each pick waits for it and reads it.
    std::optional<absorb_color> overlay;
    CaptureWriter writer(capture, file.path());
    overlay.emplace(
        std::move(capture), file.path(), [&writer] { writer.wait(); }, std::move(top),
        [this](Colour8 colour) { emit picked(colour); });
    overlay_ = &*overlay;
    emit namesWanted();
    QEventLoop wait;
    QObject::connect(overlay->top(), &QObject::destroyed, &wait, &QEventLoop::quit);
    // A capture that cannot be written ends the run, as it would have before the overlay.
    writer.on_failure([&overlay] {
        if (overlay && overlay->top()) overlay->top()->close();
    });
    wait.exec();

    // The wait also ends when the program quits (its main window closed meanwhile); the
    // overlay is then still open, and the window must not come back.
    if (overlay->top() != nullptr) restorer.dismiss();
    const std::exception_ptr pick_failure = overlay->failure();
    overlay.reset();
    writer.wait();  // a capture that could not be written: its error ends the run here
    restorer.restore();
    file.remove();
    if (pick_failure) std::rethrow_exception(pick_failure);
}

}  // namespace velquor
