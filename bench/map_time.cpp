// map_time PROGRAM [ARGUMENT...]: the milliseconds from just before PROGRAM is started until the
// X server maps its first top-level window, as the server tells it (a MapNotify on the root
// window, asked for before the start), printed on one line; the program is then ended. Polling
// for the window with a tool would add its own start-up to every figure, and hide the ratio.
// Exit status 1 where no window is mapped within 20 seconds or the program ends first.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

namespace {

constexpr int kTimeoutMs = 20000;

struct Free {
    void operator()(void* p) const { std::free(p); }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: map_time PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "map_time: no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip: the server listens for the map before the program starts.
    std::unique_ptr<xcb_get_input_focus_reply_t, Free> synced(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // The program's own output would mix with the figure.
        if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        execvp(argv[1], argv + 1);
        std::perror("map_time: exec");
        _exit(127);
    }
    int status = 1;
    pollfd wait_for{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        std::unique_ptr<xcb_generic_event_t, Free> event(xcb_poll_for_event(connection));
        if (!event) {
            const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - started);
            if (waited.count() >= kTimeoutMs || waitpid(child, nullptr, WNOHANG) == child) break;
            if (xcb_connection_has_error(connection) != 0) break;
            poll(&wait_for, 1, 50);
            continue;
        }
        if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY) continue;
        const auto* mapped = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
        if (mapped->event != root || mapped->override_redirect != 0) continue;
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - started;
        std::printf("%.2f\n", took.count());
        status = 0;
        break;
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(connection);
    if (status != 0) std::fprintf(stderr, "map_time: %s mapped no window\n", argv[1]);
    return status;
}
