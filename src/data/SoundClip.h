#pragma once
// SoundClip: a sound among the resources ("sound/2"), as AssetsManager loads it; the audio layer plays it
// by its resource path.
#include <filesystem>
#include <string>

struct SoundClip {
    std::string path;
    std::string name;  // the last part of the resource path
    std::filesystem::path file;
};
