#pragma once
// DesktopWindow: the game's one SDL window on the desktop. It opens where the player left it last time
// (WindowPlacement, in the stored preferences), never smaller than the minimum size, with the game's icon,
// toggles full screen on F11, and keeps the placement up to date as the window is moved, resized or made
// full screen. A run with --window WxH or a headless run opens at its given or default size and keeps
// nothing, so such runs repeat exactly.
// Main thread only.
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace engine {

struct AppOptions;

class DesktopWindow {
public:
    // Opens the window; null on failure (SDL_GetError says why).
    static SDL_Window* Open(const AppOptions& options, const std::string& product);
    // The size Open will most likely give the window, known before SDL has started (the stored placement,
    // not yet fitted to the displays); false when it goes full screen, whose size only the display knows.
    static bool PlannedSize(const AppOptions& options, const std::string& product, int& w, int& h);
    // Starts drawing the window's icon on a worker thread (RasterAhead), for Open to take. Called on the
    // start-up's worker (App::Run), before the main thread opens the window.
    static void DrawIconAhead(const AppOptions& options);
    // Open makes the window hidden; this shows it, with its first frame drawn (before that frame is
    // presented). Once; afterwards it does nothing.
    static void Reveal();
    // Window events and F11 for the window Open made.
    static void HandleEvent(const SDL_Event& e);
    static void ToggleFullScreen();
    // Forgets the window (before it is destroyed).
    static void Close();
};

}  // namespace engine
