#pragma once
// WindowPlacement: where the game's desktop window goes and how big it is, kept in the stored preferences
// between launches (size, place, full screen). The windowed size and place are what is kept: going full
// screen or maximised leaves them as they were, so leaving full screen again (F11) lands where it was.
//
// What is read back is checked: a size outside the minimum and the largest display, or a place that puts
// the window off every display (a monitor unplugged since), falls back to the default size, centred. The
// checks are plain arithmetic on the displays' bounds, so they are tested without a window.
// Main thread only.
#include <string>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class Prefs;

struct WindowPlacement {
    static constexpr int kMinWidth = 480;  // the 4:3 layout is still readable, buttons ~40 px
    static constexpr int kMinHeight = 360;
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr int kCentred = -1 << 30;  // x or y: centre on the display

    int x = kCentred, y = kCentred;
    int w = kDefaultWidth, h = kDefaultHeight;
    bool fullScreen = false;

    // The stored placement (keys "<product>_window..."), or the default when none was stored.
    static WindowPlacement Load(const Prefs& prefs, const std::string& product);
    // Keeps it in memory; the file is written with the other preferences (on pause and at exit).
    void Store(Prefs& prefs, const std::string& product) const;

    // This placement made to fit `displays` (their usable bounds in desktop coordinates): a size at least
    // the minimum and at most the largest display, a place from which the window's title bar is on one.
    WindowPlacement FitTo(const std::vector<Rect>& displays) const;
};

}  // namespace engine
