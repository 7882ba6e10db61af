#pragma once
// XEventWait: how the resting frame loop sleeps in an X11 window. SDL_WaitEventTimeout pumps the X
// connection three times before it sleeps, and each pump reads the socket (eight reads a rest, nearly all
// of them empty) at every step of the menu's wobble. This wait reads it at most once: it returns at once
// when SDL's queue holds an event, takes what the connection has read already or holds (one read, which
// also finds what Xlib read while it wrote the frame), and otherwise sleeps in poll() on the connection
// and on a wake descriptor until one of them has news or the time is up. It dispatches nothing: the
// frame after a rest that heard something pumps SDL's events as every frame does, so no event is lost
// or handled in another order. A busy frame sleeps on the wake descriptor alone (Sleep) and the next
// frame asks Heard before it pumps, so a frame that hears nothing reads the connection once, not four times.
//
// Another thread's wake (Pacing::Wake) is an event pushed into SDL's queue: SDL calls its event watches on
// the pushing thread, and ours then writes the wake descriptor, so the sleep ends at once.
// Main thread only, except the watch.
#include <functional>
#include <memory>

union SDL_Event;
struct SDL_Window;
struct pollfd;

namespace engine {

class XEventWait {
public:
    // The wait for `window`'s X connection; none when the window is not an X11 one (SDL's own wait then).
    static std::unique_ptr<XEventWait> ForWindow(SDL_Window* window);
    // Over the descriptor `connection`, with `takeRead` saying whether input was read already or is
    // waiting, reading at most once (tests give a pipe and a flag). The descriptor stays the caller's.
    XEventWait(int connection, std::function<bool()> takeRead);
    ~XEventWait();
    XEventWait(const XEventWait&) = delete;
    XEventWait& operator=(const XEventWait&) = delete;

    // Whether the wait can work (its wake descriptor was made).
    bool Ready() const { return wake_ >= 0; }
    // Sleeps up to `ms` milliseconds (negative: without end) until an event is queued, the connection has
    // something to read, or a wake came: 1 when one of those ended it, 0 when the time ran out, -1 when
    // the wait failed (logged; the caller then waits another way).
    int Wait(int ms);
    // A busy frame's sleep until the next frame is due: `ms` milliseconds, ended early only by a wake.
    // Input waits for the frame as it would behind any sleep, so frames keep their even pace; the frame
    // then asks Heard whether to pump. 1 when a wake ended it, 0 when the time ran out, -1 on failure.
    int Sleep(int ms);
    // Whether there is news for SDL's pump (what Xlib holds, or what one read of the connection gives):
    // a frame after a Sleep, or after writing to the connection, asks before it pumps.
    bool Heard() { return takeRead_(); }

private:
    static int Watch(void* self, SDL_Event* event);
    // poll() on `count` descriptors, the wake descriptor last (emptied when it fired): 1 when one of them
    // ended it (or a signal did), 0 when the time ran out, -1 when it failed (logged as `what` failing).
    int Poll(pollfd* fds, int count, int ms, const char* what);

    int connection_;
    std::function<bool()> takeRead_;
    int wake_ = -1;  // an eventfd
};

}  // namespace engine
