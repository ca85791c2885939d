#include "eyedropper/overlay_keyboard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimerEvent>
#include <QWidget>
#include <QWindow>

#include "core/failure_report.h"

namespace velquor {
namespace {

// A window is usually mapped within a few milliseconds; two seconds of retries cover a busy
// X server, after which the overlay still works with the mouse.
constexpr int kRetryMs = 10;
constexpr int kMaxAttempts = 200;
constexpr int kShiftStep = 10;

QPoint arrow_step(int key) {
    switch (key) {
        case Qt::Key_Left:
            return {-1, 0};
        case Qt::Key_Right:
            return {1, 0};
        case Qt::Key_Up:
            return {0, -1};
        case Qt::Key_Down:
            return {0, 1};
        default:
            return {};
    }
}

}  // namespace

QPoint nudge_of(int key, Qt::KeyboardModifiers modifiers) {
    return arrow_step(key) * (modifiers & Qt::ShiftModifier ? kShiftStep : 1);
}

int sample_step(int key) {
    if (key == Qt::Key_BracketLeft) return -1;
    if (key == Qt::Key_BracketRight) return 1;
    return 0;
}

OverlayKeyboard::OverlayKeyboard(QWidget& overlay) : QObject(&overlay), overlay_(overlay) {
    overlay_.installEventFilter(this);
    try_hold();
    if (!held_) retry_.start(kRetryMs, this);
}

void OverlayKeyboard::try_hold() {
    ++attempts_;
    if (!overlay_.isVisible()) return;
    overlay_.raise();
    overlay_.activateWindow();
    // On X11 the grab is what keeps other windows from the keys; elsewhere the active window
    // has them, and Qt's grab only routes the program's own keys to the overlay. Wayland has no
    // grab: the compositor gives the keys to the active window, the full-screen overlay.
    static const bool grabs =
        !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
    if (QWindow* window = overlay_.windowHandle())
        held_ = (!grabs || window->setKeyboardGrabEnabled(true)) && overlay_.isActiveWindow();
}

void OverlayKeyboard::timerEvent(QTimerEvent* event) {
    if (event->timerId() != retry_.timerId()) return;
    try_hold();
    if (held_) {
        retry_.stop();
    } else if (attempts_ >= kMaxAttempts) {
        retry_.stop();
        report_failure("eyedropper", "the overlay could not take the keyboard");
    }
}

bool OverlayKeyboard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &overlay_) return false;
    switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape) {
                overlay_.close();
            } else if (const QPoint step = nudge_of(key->key(), key->modifiers());
                       !step.isNull() && on_arrow_) {
                on_arrow_(step);
            } else if (const int steps = sample_step(key->key()); steps != 0 && on_sample_step_) {
                on_sample_step_(steps);
            }
            return true;
        }
        case QEvent::ShortcutOverride:
            event->accept();  // taken as a key of the overlay's own: no shortcut fires
            return true;
        case QEvent::KeyRelease:
            return true;
        default:
            return false;
    }
}

}  // namespace velquor
