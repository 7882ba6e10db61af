#include "engine/app/WindowPlacement.h"

#include <algorithm>
#include <cstdint>

#include "engine/prefs/Prefs.h"

namespace engine {
namespace {

std::string Key(const std::string& product, const char* what) {
    return product + "_window" + what;
}

// How much of the window's top strip must lie on a display for the player to grab it again.
constexpr int kGrab = 48;

// In 64 bits: a damaged stored place may lie near the ends of int, where x + w would overflow.
bool Reachable(int x, int y, int w, const Rect& d) {
    const double left = std::max(double(x), double(d.x));
    const double right = std::min(double(int64_t{x} + w), double(d.x) + d.w);
    return right - left >= kGrab && y >= d.y && double(int64_t{y} + kGrab) <= double(d.y) + d.h;
}

}  // namespace

WindowPlacement WindowPlacement::Load(const Prefs& prefs, const std::string& product) {
    WindowPlacement p;
    p.w = prefs.GetInt(Key(product, "Width"), p.w);
    p.h = prefs.GetInt(Key(product, "Height"), p.h);
    p.x = prefs.GetInt(Key(product, "X"), p.x);
    p.y = prefs.GetInt(Key(product, "Y"), p.y);
    p.fullScreen = prefs.GetInt(Key(product, "FullScreen"), 0) == 1;
    return p;
}

void WindowPlacement::Store(Prefs& prefs, const std::string& product) const {
    prefs.SetInt(Key(product, "Width"), w);
    prefs.SetInt(Key(product, "Height"), h);
    prefs.SetInt(Key(product, "X"), x);
    prefs.SetInt(Key(product, "Y"), y);
    prefs.SetInt(Key(product, "FullScreen"), fullScreen ? 1 : 0);
}

WindowPlacement WindowPlacement::FitTo(const std::vector<Rect>& displays) const {
    WindowPlacement p = *this;
    int maxW = 0, maxH = 0;
    for (const Rect& d : displays) {
        maxW = std::max(maxW, int(d.w));
        maxH = std::max(maxH, int(d.h));
    }
    if (maxW < kMinWidth ||
        maxH < kMinHeight) {  // no display known, or a tiny one: the window system decides
        maxW = std::max(maxW, kDefaultWidth);
        maxH = std::max(maxH, kDefaultHeight);
    }
    bool sizeOk = w >= kMinWidth && h >= kMinHeight && w <= maxW && h <= maxH;
    if (!sizeOk) {
        p.w = std::clamp(kDefaultWidth, kMinWidth, maxW);
        p.h = std::clamp(kDefaultHeight, kMinHeight, maxH);
    }
    bool placed = x != kCentred && y != kCentred && sizeOk;
    if (placed) {
        placed = false;
        for (const Rect& d : displays) placed = placed || Reachable(x, y, p.w, d);
    }
    if (!placed) p.x = p.y = kCentred;
    return p;
}

}  // namespace engine
