#include "engine/app/DesktopWindow.h"

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/app/WindowPlacement.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RasterAhead.h"
#include "engine/render/SurfaceRows.h"
#include "engine/render/SvgRaster.h"

namespace engine {
namespace {

SDL_Window* gWindow = nullptr;
std::string gProduct;
bool gKeeps = false;  // the placement is remembered (a desktop run without --window)
WindowPlacement gPlacement;

std::vector<Rect> Displays() {
    std::vector<Rect> out;
    int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0)
            out.push_back(Rect{float(r.x), float(r.y), float(r.w), float(r.h)});
    }
    return out;
}

constexpr const char* kIcon = "icon/tinsu";
constexpr int kIconSize = 128;

std::optional<std::string> IconSource() {
    auto file = Resources::Find(kIcon, {".svg"});
    return file ? Resources::ReadFile(*file) : std::nullopt;
}

void SetIcon(SDL_Window* window) {
    SurfaceRows rows;
    bool drawn = false;
    if (!RasterAhead::Take(kIcon, kIconSize, kIconSize, rows, drawn)) {
        auto source = IconSource();
        drawn = source && SvgRaster::RasteriseInto(*source, kIconSize, kIconSize, rows, 1);
    }
    SDL_Surface* icon = drawn ? rows.Take() : nullptr;
    if (!icon) {
        Log::Warning("the window icon \"icon/tinsu\" could not be drawn");
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// The windowed size and place as they are now (not while full screen or maximised: those are kept as
// the flag alone, so leaving them goes back to the window the player had).
void Remember() {
    if (!gWindow || !gKeeps) return;
    Uint32 flags = SDL_GetWindowFlags(gWindow);
    gPlacement.fullScreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!(flags & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
        SDL_GetWindowSize(gWindow, &gPlacement.w, &gPlacement.h);
        SDL_GetWindowPosition(gWindow, &gPlacement.x, &gPlacement.y);
    }
    gPlacement.Store(Prefs::Instance(), gProduct);
}

// Where the window goes: the given size, the stored placement fitted to `displays` (none given: not fitted),
// or the default.
WindowPlacement Plan(const AppOptions& options, const std::string& product,
                     const std::vector<Rect>* displays) {
    WindowPlacement p;
    if (options.windowWidth > 0) {
        p.w = options.windowWidth;
        p.h = options.windowHeight;
    } else if (!options.headless) {
        p = WindowPlacement::Load(Prefs::Instance(), product);
        if (displays) p = p.FitTo(*displays);
    }
    return p;
}

}  // namespace

void DesktopWindow::DrawIconAhead(const AppOptions& options) {
    if (options.headless) return;  // a headless window has no icon
    if (auto source = IconSource()) RasterAhead::Start(kIcon, std::move(*source), kIconSize, kIconSize);
}

bool DesktopWindow::PlannedSize(const AppOptions& options, const std::string& product, int& w, int& h) {
    WindowPlacement p = Plan(options, product, nullptr);
    w = p.w;
    h = p.h;
    return !p.fullScreen;
}

SDL_Window* DesktopWindow::Open(const AppOptions& options, const std::string& product) {
    gProduct = product;
    gKeeps = !options.headless && options.windowWidth == 0;
    const std::vector<Rect> displays = gKeeps ? Displays() : std::vector<Rect>{};
    WindowPlacement p = Plan(options, product, &displays);
    gPlacement = p;
    // Shown once its first frame is drawn (Reveal): a person never sees it empty.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (p.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int x = p.x == WindowPlacement::kCentred ? int(SDL_WINDOWPOS_CENTERED) : p.x;
    int y = p.y == WindowPlacement::kCentred ? int(SDL_WINDOWPOS_CENTERED) : p.y;
    gWindow = SDL_CreateWindow("Tinsu", x, y, p.w, p.h, flags);
    if (!gWindow) return nullptr;
    // An explicit --window size may be smaller (screenshots of small screens); a person's window is not.
    if (options.windowWidth == 0)
        SDL_SetWindowMinimumSize(gWindow, WindowPlacement::kMinWidth, WindowPlacement::kMinHeight);
    if (!options.headless) SetIcon(gWindow);
    return gWindow;
}

void DesktopWindow::Reveal() {
    if (gWindow && (SDL_GetWindowFlags(gWindow) & SDL_WINDOW_HIDDEN)) SDL_ShowWindow(gWindow);
}

void DesktopWindow::HandleEvent(const SDL_Event& e) {
    if (!gWindow) return;
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
        ToggleFullScreen();
    } else if (e.type == SDL_WINDOWEVENT &&
               (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_MOVED)) {
        Remember();
    }
}

void DesktopWindow::ToggleFullScreen() {
    if (!gWindow) return;
    bool full = SDL_GetWindowFlags(gWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(gWindow, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning(std::string("full screen could not be changed: ") + SDL_GetError());
    Remember();
}

void DesktopWindow::Close() {
    Remember();
    gWindow = nullptr;
}

}  // namespace engine
