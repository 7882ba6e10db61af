#pragma once
// ProcessSetup: process-wide settings the app makes around SDL's start, for start-up time and memory.
// Main thread, before any other thread runs.
#include <cstdint>

namespace engine {

class ProcessSetup {
public:
    // Pictures are large blocks that come and go (the rasters of a window that is hidden again): they are
    // taken from the system and given back when freed (glibc would raise that threshold after the first
    // free and keep what was freed), and threads that rasterise share one arena instead of keeping
    // arenas of their own. Does nothing outside glibc.
    static void TuneMemory();

    // SDL_Init(flags), with the X input method opened for the plain C locale: the game takes no text
    // input, and for the user's locale the input method parses that locale's compose table (half a
    // megabyte of text, some 15 ms of start-up). The locale variables are as they were afterwards (the
    // device language is read from them). When the process has no session bus (NoSessionBus), its
    // address is set to "disabled:" first: SDL's input-method and screen-saver support ask D-Bus for the
    // session bus, and D-Bus would otherwise fork dbus-launch to start a bus of its own (a millisecond or
    // more of start-up, and a daemon left running), on which neither service could be found anyway. SDL
    // asks once, at start; the variable is unset again afterwards for the programs the game opens.
    // True when SDL started.
    static bool InitSdl(uint32_t flags);

    // Neither DBUS_SESSION_BUS_ADDRESS nor the user's bus socket ($XDG_RUNTIME_DIR/bus) says where a
    // session bus is.
    static bool NoSessionBus();
};

}  // namespace engine
