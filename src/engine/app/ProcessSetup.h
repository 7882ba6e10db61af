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
    // device language is read from them). True when SDL started.
    static bool InitSdl(uint32_t flags);
};

}  // namespace engine
