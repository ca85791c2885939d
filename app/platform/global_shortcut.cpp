/*
 * Claims Ctrl+Alt+C from the system and turns a press of it into the activated() signal. The
 * constructor calls take(), which registers a hot key on Windows or grabs the key on the X11 root
 * window, records the outcome in state_ and installs the object as a native event filter once the
 * key is held. From then on nativeEventFilter() picks that press out of the raw events Qt passes
 * it. release() undoes what take() set up, in the destructor and after an X11 grab that succeeded
 * only in part.
 */
#include "app/platform/global_shortcut.h"

#include <array>

#include <QtGui/qguiapplication_platform.h>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(VELQUOR_X11_SHORTCUT)
#include <xcb/xcb.h>
#endif

namespace velquor::app {

namespace {

#if defined(Q_OS_WIN)
// Registering, unregistering and the event filter must use the same id; Windows leaves 0 to 0xBFFF
// to applications.
constexpr int kHotKeyId = 0x5643;  // "VC"
#elif defined(VELQUOR_X11_SHORTCUT)
constexpr xcb_keysym_t kKeysymC = 0x0063;  // XK_c
// The grab is for Ctrl+Alt alone; Caps Lock and Num Lock (Mod2 on most keyboards) add modifier
// bits of their own, so each of their combinations is grabbed too.
constexpr std::array<std::uint16_t, 4> kLockMasks = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                     XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
constexpr std::uint16_t kModifiers = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;  // Ctrl+Alt

// The key code that gives `keysym` unshifted on this keyboard; 0 where none does.
xcb_keycode_t keycode_for(xcb_connection_t* connection, xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_keycode_t first = setup->min_keycode;
    const int count = setup->max_keycode - first + 1;
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, first, static_cast<std::uint8_t>(count)),
        nullptr);
    if (mapping == nullptr) return 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
    const int per_code = mapping->keysyms_per_keycode;
    xcb_keycode_t found = 0;
    // Each key code has a row of per_code keysyms, the unshifted one first. With first = 8 and
    // per_code = 7, a match at index 322 is row 46, so key code 54.
    for (int code = 0; code < count && found == 0; ++code)
        if (per_code > 0 && keysyms[code * per_code] == keysym)
            found = static_cast<xcb_keycode_t>(first + code);
    // The reply is the caller's to free, and keysyms points into it, so this waits until the
    // search is over.
    free(mapping);
    return found;
}
#endif

}  // namespace

QString global_shortcut_text() { return QStringLiteral("Ctrl+Alt+C"); }

GlobalShortcut::GlobalShortcut(QWidget& window) : QObject(&window) { take(window); }

GlobalShortcut::~GlobalShortcut() { release(); }

void GlobalShortcut::take(QWidget& window) {
#if defined(Q_OS_WIN)
    // winId() creates the native window if there is none yet, so the hot key has a window to
    // report to.
    hwnd_ = reinterpret_cast<void*>(window.winId());
    if (RegisterHotKey(static_cast<HWND>(hwnd_), kHotKeyId, MOD_CONTROL | MOD_ALT | MOD_NOREPEAT,
                       'C')) {
        state_ = State::held;
        QCoreApplication::instance()->installNativeEventFilter(this);
    } else {
        state_ = State::taken;
    }
#elif defined(VELQUOR_X11_SHORTCUT)
    (void)window;
    // Qt's xcb platform alone: the offscreen one answers as X11 too, with no connection.
    if (QGuiApplication::platformName() != u"xcb") return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    auto* connection = x11->connection();
    const xcb_keycode_t keycode = keycode_for(connection, kKeysymC);
    if (keycode == 0) return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    bool taken = false;
    for (const std::uint16_t lock : kLockMasks) {
        // The check waits for the server's answer to this very grab, so a refusal is known before
        // the state is set.
        xcb_generic_error_t* error = xcb_request_check(
            connection, xcb_grab_key_checked(connection, 1, root, kModifiers | lock, keycode,
                                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        if (error != nullptr) {
            taken = true;  // BadAccess: another client grabbed it first
            free(error);
        }
    }
    connection_ = connection;
    keycode_ = keycode;
    root_ = root;
    // The three fields are stored first because release() reads them. It drops the combinations
    // that were granted, and clears connection_ so that the destructor does not ungrab again.
    if (taken) {
        release();
        state_ = State::taken;
        return;
    }
    state_ = State::held;
    QCoreApplication::instance()->installNativeEventFilter(this);
#else
    (void)window;
#endif
}

void GlobalShortcut::release() {
#if defined(Q_OS_WIN)
    if (state_ == State::held) UnregisterHotKey(static_cast<HWND>(hwnd_), kHotKeyId);
#elif defined(VELQUOR_X11_SHORTCUT)
    if (connection_ != nullptr) {
        auto* connection = static_cast<xcb_connection_t*>(connection_);
        for (const std::uint16_t lock : kLockMasks)
            xcb_ungrab_key(connection, static_cast<xcb_keycode_t>(keycode_), root_,
                           kModifiers | lock);
        xcb_flush(connection);
        connection_ = nullptr;
    }
#endif
    // The filter is installed only in the held state, and the application object may already be
    // gone when this runs.
    if (state_ == State::held && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool GlobalShortcut::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
#if defined(Q_OS_WIN)
    if (type != "windows_generic_MSG") return false;
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_HOTKEY || msg->wParam != kHotKeyId) return false;
    emit activated();
    return true;
#elif defined(VELQUOR_X11_SHORTCUT)
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by a client; the event type is in the lower seven.
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS) return false;
    const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
    // Lock bits are ignored: Ctrl+Alt is 4 + 8 = 12, and with Caps Lock the state is 14, which
    // masked with 12 is still 12.
    if (press->detail != keycode_ || press->root != root_ ||
        (press->state & kModifiers) != kModifiers)
        return false;
    emit activated();
    return true;
#else
    (void)type;
    (void)message;
    return false;
#endif
}

}  // namespace velquor::app
