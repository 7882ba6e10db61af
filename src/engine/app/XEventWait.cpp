#include "engine/app/XEventWait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/app/XRoundTripEnd.h"
#include "engine/log/Log.h"

namespace engine {

std::unique_ptr<XEventWait> XEventWait::ForWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
        !info.info.x11.display)
        return nullptr;
    Display* display = info.info.x11.display;
    const ::Window xwindow = info.info.x11.window;
    // What is to be sent goes out first; then what Xlib holds, or one read of what the socket holds
    // (which also hands over what Xlib's connection read while it wrote the frame's images). One read,
    // not two, once no round trip is left open (XRoundTripEnd).
    auto wait = std::make_unique<XEventWait>(ConnectionNumber(display),
                                             [display, xwindow, end = XRoundTripEnd()]() mutable {
                                                 if (end.Due(LastKnownRequestProcessed(display)))
                                                     end.Sent(XRoundTripEnd::Send(display, xwindow));
                                                 return XEventsQueued(display, QueuedAfterFlush) > 0;
                                             });
    if (!wait->Ready()) return nullptr;
    return wait;
}

XEventWait::XEventWait(int connection, std::function<bool()> takeRead)
    : connection_(connection), takeRead_(std::move(takeRead)) {
    wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake_ < 0) {
        Log::Warning(std::string("the resting loop waits through SDL: no eventfd: ") + std::strerror(errno));
        return;
    }
    SDL_AddEventWatch(Watch, this);
}

XEventWait::~XEventWait() {
    if (wake_ < 0) return;
    SDL_DelEventWatch(Watch, this);
    close(wake_);
}

int XEventWait::Watch(void* self, SDL_Event* event) {
    // The game's own events (the wake among them) may come from any thread; SDL's own come from the
    // pump on this one and need no wake.
    if (event->type >= SDL_USEREVENT) {
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t n = write(static_cast<XEventWait*>(self)->wake_, &one, sizeof one);
    }
    return 1;
}

int XEventWait::Wait(int ms) {
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || takeRead_()) return 1;
    pollfd fds[2] = {{connection_, POLLIN, 0}, {wake_, POLLIN, 0}};
    return Poll(fds, 2, ms < 0 ? -1 : ms, "the resting loop's wait");
}

int XEventWait::Sleep(int ms) {
    pollfd wake{wake_, POLLIN, 0};
    return Poll(&wake, 1, std::max(ms, 0), "the frame loop's sleep");
}

int XEventWait::Poll(pollfd* fds, int count, int ms, const char* what) {
    const int n = poll(fds, nfds_t(count), ms);
    if (n < 0) {
        if (errno == EINTR) return 1;  // a signal: the frame looks at what it asked for
        Log::Error(std::string(what) + " failed: " + std::strerror(errno));
        return -1;
    }
    if (fds[count - 1].revents & POLLIN) {
        uint64_t drained = 0;
        [[maybe_unused]] ssize_t r = read(wake_, &drained, sizeof drained);
    }
    for (int i = 0; i < count; ++i) {
        if (fds[i].revents & (POLLERR | POLLNVAL)) {
            Log::Error(std::string(what) + " failed: a descriptor it sleeps on is gone");
            return -1;
        }
    }
    return n > 0 ? 1 : 0;
}

}  // namespace engine
