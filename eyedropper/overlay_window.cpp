#include "eyedropper/overlay_window.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace velquor {

namespace {

constexpr Qt::WindowFlags kOverlayFlags = Qt::Window | Qt::FramelessWindowHint |
                                          Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint;

// Fills the window's backing store once, off the screen: nothing is flushed to the window.
void touch_drawing_memory(QWidget& window) {
    QBackingStore* store = window.backingStore();
    if (store == nullptr) return;
    const QRect whole(QPoint(0, 0), window.size());
    store->resize(whole.size());
    store->beginPaint(QRegion(whole));
    if (QPaintDevice* device = store->paintDevice()) QPainter(device).fillRect(whole, Qt::white);
    store->endPaint();
}

}  // namespace

std::unique_ptr<QWidget> make_overlay_window(QWidget* owner) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return nullptr;
    auto window = std::make_unique<QWidget>(owner, kOverlayFlags);
    window->setAttribute(Qt::WA_DeleteOnClose);  // however it is closed, the run's wait ends
    window->setGeometry(screen->geometry());
    // Wayland lets no program place a window: the overlay asks to fill the primary screen.
    if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland")))
        window->setWindowState(Qt::WindowFullScreen);
    window->winId();
    if (QWindow* handle = window->windowHandle()) {
        handle->setTransientParent(nullptr);
        handle->setScreen(screen);
    }
    touch_drawing_memory(*window);
    return window;
}

}  // namespace velquor
