// Launches a program on the Wayland display of the environment and prints, on one line, the
// milliseconds from the launch until it commits its first frame (a buffer attached to a
// surface, then the surface committed) and the program's peak resident memory in KiB. The
// program is left to settle for a moment after that frame, then ended. A Wayland client cannot
// watch another's surfaces, so the program reports its own requests: it runs with
// WAYLAND_DEBUG=client, which logs each one on its standard error.
// Usage: launch_until_drawn SETTLE_MS PROGRAM [ARGUMENTS...]
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

int Fail(const char* what)
{
    std::fprintf(stderr, "launch_until_drawn: %s\n", what);
    return 1;
}

// Reads the program's protocol log until a surface that was given a buffer is committed;
// false when that does not come in time.
bool WaitForFirstFrame(int log, Clock::time_point deadline)
{
    std::string pending;
    std::string surfaceWithBuffer;
    pollfd descriptor { log, POLLIN, 0 };
    char chunk[4096];
    while (Clock::now() < deadline) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (poll(&descriptor, 1, int(std::max<long long>(left.count(), 0))) <= 0)
            continue;
        const ssize_t got = read(log, chunk, sizeof chunk);
        if (got <= 0)
            return false;
        pending.append(chunk, std::size_t(got));
        std::size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            // "[1234.567]  -> wl_surface@17.attach(wl_buffer@35, 0, 0)", then
            // "[1234.568]  -> wl_surface@17.commit()"; libwayland 1.22 and later write
            // "wl_surface#17" and "wl_buffer#35", after the queue's name.
            std::size_t request = line.find("-> wl_surface@");
            if (request == std::string::npos)
                request = line.find("-> wl_surface#");
            if (request == std::string::npos)
                continue;
            const std::size_t dot = line.find('.', request);
            const std::string surface = line.substr(request + 3, dot - request - 3);
            const std::string_view call = std::string_view(line).substr(dot);
            if (call.starts_with(".attach(wl_buffer@") || call.starts_with(".attach(wl_buffer#"))
                surfaceWithBuffer = surface;
            else if (call.starts_with(".commit()") && surface == surfaceWithBuffer)
                return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3)
        return Fail("usage: launch_until_drawn SETTLE_MS PROGRAM [ARGUMENTS...]");
    const int settleMs = std::atoi(argv[1]);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return Fail("cannot make a pipe");

    const Clock::time_point launched = Clock::now();
    const pid_t child = fork();
    if (child < 0)
        return Fail("cannot fork");
    if (child == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        setenv("WAYLAND_DEBUG", "client", 1);
        execvp(argv[2], argv + 2);
        std::_Exit(127);
    }
    close(pipeEnds[1]);

    const bool drawn = WaitForFirstFrame(pipeEnds[0], launched + std::chrono::seconds(20));
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - launched).count();
    // The log goes on while the program settles: drain it, or the program would block on it.
    // Detached: a process that the program started may hold the log open after it has ended.
    std::thread([log = pipeEnds[0]] {
        char chunk[4096];
        while (read(log, chunk, sizeof chunk) > 0) { }
    }).detach();
    if (drawn)
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    kill(child, SIGTERM);
    int status = 0;
    rusage usage {};
    wait4(child, &status, 0, &usage);
    if (!drawn)
        return Fail("no frame was committed within 20 s");
    std::printf("%.1f %ld\n", ms, usage.ru_maxrss);
    return 0;
}
