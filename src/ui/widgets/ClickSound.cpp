/*
 * Chooses between a clip path and a numbered sound effect; without a sound manager the click stays
 * silent.
 */
#include "ui/widgets/ClickSound.h"

#include "data/SoundClassify.h"
#include "data/SoundManager.h"

void ClickSound::Play(const std::string& clip, int32_t seType) {
    SoundManager* sound = SoundManager::inst();
    if (!sound) return;
    if (!clip.empty())
        sound->PlaySe(clip);
    else
        sound->PlaySe(static_cast<SoundClassify::SeType>(seType));
}
