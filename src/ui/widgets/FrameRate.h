#pragma once
// FrameRate: seconds per frame for the sprite animations. An Fps of 0 or less has no frame period: the
// animation never advances, and the component says so once.
#include <cmath>

#include "engine/scene/Component.h"

class FrameRate {
public:
    static float SecondsPerFrame(int fps, const engine::Component& who);
    static bool CanAdvance(float delta) { return std::isfinite(delta) && delta > 0; }
};
