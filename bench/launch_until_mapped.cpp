// Launches a program on the X display and prints, on one line, the milliseconds from the
// launch until its first top-level window is mapped and the program's peak resident memory
// in KiB. The program is left to settle for a moment after the map (its first paint), then
// ended. Usage: launch_until_mapped SETTLE_MS PROGRAM [ARGUMENTS...]
// Meant for a display of its own (no window manager, no other clients), as bench/run starts.
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

int Fail(const char* what)
{
    std::fprintf(stderr, "launch_until_mapped: %s\n", what);
    return 1;
}

// Waits for a MapNotify of a top-level window that is not override-redirect (a menu or a
// tooltip would be); false when none comes in time.
bool WaitForMap(xcb_connection_t* connection, Clock::time_point deadline)
{
    pollfd descriptor { xcb_get_file_descriptor(connection), POLLIN, 0 };
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t* raw = xcb_poll_for_event(connection)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(raw, &std::free);
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(raw);
                if (!map->override_redirect)
                    return true;
            }
        }
        if (xcb_connection_has_error(connection))
            return false;
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        poll(&descriptor, 1, int(std::max<long long>(left.count(), 0)));
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3)
        return Fail("usage: launch_until_mapped SETTLE_MS PROGRAM [ARGUMENTS...]");
    const int settleMs = std::atoi(argv[1]);

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return Fail("cannot open the display");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (xcb_generic_error_t* error
        = xcb_request_check(connection,
                            xcb_change_window_attributes_checked(connection, screen->root,
                                                                 XCB_CW_EVENT_MASK, &mask))) {
        std::free(error);
        return Fail("cannot watch the root window");
    }

    const Clock::time_point launched = Clock::now();
    const pid_t child = fork();
    if (child < 0)
        return Fail("cannot fork");
    if (child == 0) {
        execvp(argv[2], argv + 2);
        std::_Exit(127);
    }

    const bool mapped = WaitForMap(connection, launched + std::chrono::seconds(20));
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - launched).count();
    if (mapped)
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    kill(child, SIGTERM);
    int status = 0;
    rusage usage {};
    wait4(child, &status, 0, &usage);
    xcb_disconnect(connection);
    if (!mapped)
        return Fail("no window was mapped within 20 s");
    std::printf("%.1f %ld\n", ms, usage.ru_maxrss);
    return 0;
}
