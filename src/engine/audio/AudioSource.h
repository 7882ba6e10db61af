#pragma once
// AudioSource: a component that plays one clip at a time through the current AudioDevice. A looping source
// plays its clip as the device's music track (streamed; only one looping source sounds at a time, the one
// started last); any other source plays it as an effect on a free channel. Play() restarts the clip;
// isPlaying() turns false by itself when a one-shot clip has run out.
//
// A source plays only while it is enabled on an active node: Play() does nothing otherwise, and disabling
// or deactivating stops its sound. With `playOnAwake` it starts each time it becomes enabled. Template
// fields: "clip" (resource path), "volume", "loop", "playOnAwake". Main thread only.
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    // Changes the volume, also of the sound now playing.
    void SetVolume(float v);

    void DumpState(DumpWriter& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    PlayId playing_ = 0;
};

}  // namespace engine
