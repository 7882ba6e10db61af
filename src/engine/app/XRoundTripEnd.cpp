#include "engine/app/XRoundTripEnd.h"

#include <X11/Xlib.h>

namespace engine {

bool XRoundTripEnd::Due(unsigned long lastHeard) {
    if (lastHeard != heard_) {
        heard_ = lastHeard;
        quiet_ = 0;
        return false;
    }
    // Our own event came back last (nothing is open), or it went for this quiet spell already.
    if (lastHeard == sent_ || quiet_ >= kQuietLooks) return false;
    return ++quiet_ == kQuietLooks;
}

unsigned long XRoundTripEnd::Send(_XDisplay* display, unsigned long window) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    // In Xlib's atom cache since SDL's start (it sends this to itself to end its own event wait), so no
    // round trip; SDL's dispatch drops it.
    e.xclient.message_type = XInternAtom(display, "_SDL_WAKEUP", False);
    e.xclient.format = 8;
    // No event mask: the window's maker gets it.
    XSendEvent(display, window, False, NoEventMask, &e);
    return NextRequest(display) - 1;
}

}  // namespace engine
