#pragma once
// ClickSound: the one call through which buttons (ZelClickComponent, ZelButton) play their click, through
// the sound manager: the clip at resource path `clip` when it is set, else the sound effect `seType`
// (SoundClassify::SeType). Nothing plays while sound effects are switched off.
#include <cstdint>
#include <string>

class ClickSound {
public:
    static void Play(const std::string& clip, int32_t seType);
};
