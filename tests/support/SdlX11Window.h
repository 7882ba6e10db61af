#pragma once
// A hidden 64 x 64 SDL window on a real X11 display, with SDL's X connection and the window's id, for tests
// that talk to the server (CTest runs them under their own Xvfb; elsewhere they skip). Include it after
// gtest: Xlib's macros (None, Bool, Status), which SDL_syswm.h brings, would rename gtest's own names.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <string>

struct SdlX11Window {
    SDL_Window* window = nullptr;
    Display* display = nullptr;
    ::Window xwindow = 0;

    // Starts SDL's video and opens the window: "" when it is on X11, else why not (the test skips).
    std::string Open(const char* title) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SDL_GetError();
        window = SDL_CreateWindow(title, 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
            return "no X11 window (SDL_VIDEODRIVER, DISPLAY)";
        display = info.info.x11.display;
        xwindow = info.info.x11.window;
        return "";
    }
    // The window closed and SDL's video stopped (also after an Open that failed).
    void Close() {
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};
