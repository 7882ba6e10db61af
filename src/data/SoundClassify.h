#pragma once
// SoundClassify: names the game's sound effects and background tracks and finds their clips. A clip's
// resource path is a prefix and the member's number in decimal, never its name: effect Win is "sound/2",
// track BGM1 is "sound/bgm0". Clips come through the asset loader, so a resource bundle may replace them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "data/SoundClip.h"

class SoundClassify {
public:
    enum class SeType : int32_t { Click1 = 0, Click2 = 1, Win = 2, Success = 3, Error = 4 };
    enum class BGMType : int32_t { BGM1 = 0, BGM2 = 1 };

    // Display names of the first two effect kinds (key press, clear); nothing reads them.
    std::array<std::string, 2> seNames{"按键", "消除"};

    static std::string SePath(SeType seType);
    static std::string BGMPath(BGMType bgmType);
    // The clip of the effect or track, or none.
    static std::shared_ptr<const SoundClip> GetSe(SeType seType);
    static std::shared_ptr<const SoundClip> GetBGM(BGMType bgmType);
};
