#pragma once
// The device used when there is no sound output: clips load as usual, nothing ever plays.
#include "engine/audio/AudioDevice.h"

namespace engine {

class SilentAudioDevice : public AudioDevice {
public:
    const char* Name() const override { return "silent"; }
    bool IsPlaying(PlayId) const override { return false; }
    void Stop(PlayId) override {}
    void Pause(PlayId) override {}
    void Resume(PlayId) override {}
    void SetVolume(PlayId, float) override {}
    void StopAll() override {}
    PlayId MusicId() const override { return 0; }

protected:
    PlayId DoPlayEffect(const AudioClip&, float) override { return 0; }
    PlayId DoPlayMusic(const AudioClip&, bool, float) override { return 0; }
};

}  // namespace engine
