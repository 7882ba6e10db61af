/*
 * Turns SIGINT and SIGTERM into a quit request by way of a pipe. OnSignal writes a byte; the
 * Listen thread, blocked in read, wakes on it and passes the request on. Install makes the pipe
 * and the thread before it sets the handlers, so a signal finds both in place.
 */
#include "engine/app/QuitSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include "engine/device/Quit.h"
#include "engine/log/Log.h"
#include "engine/time/Pacing.h"

namespace engine {
namespace {

int gPipe[2] = {-1, -1};

void OnSignal(int) {
    // write may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] ssize_t n = write(gPipe[1], &byte, 1);  // a full pipe already has news waiting
    errno = saved;
}

void Listen() {
    char buffer[16];
    for (;;) {
        ssize_t n = read(gPipe[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        // Requested before the wake, so the woken loop can already see it.
        Quit::RequestQuit();
        Pacing::Wake();
    }
}

}  // namespace

bool QuitSignals::Install() {
    if (gPipe[0] >= 0) return true;
    if (pipe2(gPipe, O_CLOEXEC) != 0) {
        Log::Error(std::string("quit signals: no pipe: ") + std::strerror(errno));
        return false;
    }
    // Only the write end: the handler must not block, while the thread's read has to.
    fcntl(gPipe[1], F_SETFL, O_NONBLOCK);
    try {
        std::thread(Listen).detach();
    } catch (const std::system_error& e) {
        Log::Error(std::string("quit signals: no thread: ") + e.what());
        close(gPipe[0]);
        close(gPipe[1]);
        // Back to -1, which the test at the top reads as not installed, so a later call can try
        // again.
        gPipe[0] = gPipe[1] = -1;
        return false;
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    return true;
}

}  // namespace engine
