#pragma once
// XRoundTripEnd: closes the request Xlib keeps open after the connection's last round trip. Xlib counts a
// request done only once the server sends something about a later one, since a request may have more
// replies to come; until then every look at the connection reads the socket twice, once for events and
// once more for that request. A round trip (SDL reads the keyboard's state when the window gains focus,
// the presenter asks for the window's attributes) is usually followed by input soon enough, but in a
// window nobody touches (the menu at rest, the bot's board) nothing comes for minutes, and each frame and
// each rest pays the second read. So when the connection has stayed quiet for a couple of looks after it
// last heard something, the window is sent one event of its own, SDL's wake-up message, which SDL drops:
// it comes back about a later request, and Xlib closes the open one. Once per quiet spell, so input that
// keeps coming costs nothing. Main thread only.
struct _XDisplay;

namespace engine {

class XRoundTripEnd {
public:
    static constexpr int kQuietLooks = 2;  // looks that heard nothing new before the event is sent

    // Before a look at the connection, with the number of the last request the server answered or sent
    // an event after (LastKnownRequestProcessed): whether to send the event now.
    bool Due(unsigned long lastHeard);
    // The event went out as request number `request`; when it comes back, that is the last one heard.
    void Sent(unsigned long request) { sent_ = request; }

    // Sends the event to `window` (delivered to the connection that made it, SDL's own) and gives the
    // number of its request. It goes out with the next flush.
    static unsigned long Send(_XDisplay* display, unsigned long window);

private:
    unsigned long heard_ = 0;
    unsigned long sent_ = 0;
    int quiet_ = 0;
};

}  // namespace engine
