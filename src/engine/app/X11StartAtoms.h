#pragma once
// X11StartAtoms: the atoms SDL's X11 video asks for as it starts and opens its window, asked for all at
// once. SDL opens its own connection to the display and then interns some forty atoms one XInternAtom at
// a time, each a round trip to the server (a few milliseconds of the start-up, more on a busy machine).
// While armed, the game's own XOpenDisplay (it wraps libX11's) interns them on each connection it opens
// in a single round trip, which fills Xlib's atom cache of that connection: SDL's own calls are then
// answered from the cache. A name SDL no longer asks for costs nothing but its slot in that one trip;
// one it asks for that is not in the list is interned as before.
// Main thread, around SDL_Init and the window's creation.
#include <span>

namespace engine {

class X11StartAtoms {
public:
    static void Arm();
    static void Disarm();
    static bool Armed();
    // The names interned at once (SDL's start, in the order it asks for them).
    static std::span<const char* const> Names();
};

}  // namespace engine
