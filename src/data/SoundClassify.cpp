/*
 * Builds resource paths from enum numbers and loads the clips through AssetsManager, so
 * renumbering a member points it at a different sound file.
 */
#include "data/SoundClassify.h"

#include "data/AssetsManager.h"

std::string SoundClassify::SePath(SeType seType) {
    return "sound/" + std::to_string(static_cast<int32_t>(seType));
}

std::string SoundClassify::BGMPath(BGMType bgmType) {
    return "sound/bgm" + std::to_string(static_cast<int32_t>(bgmType));
}

std::shared_ptr<const SoundClip> SoundClassify::GetSe(SeType seType) {
    return AssetsManager::inst().Load<SoundClip>(SePath(seType));
}

std::shared_ptr<const SoundClip> SoundClassify::GetBGM(BGMType bgmType) {
    return AssetsManager::inst().Load<SoundClip>(BGMPath(bgmType));
}
