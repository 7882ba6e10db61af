#pragma once
// DeferredAudioDevice: the SDL sound device (SdlAudioDevice), opened when the first sound is asked for
// instead of at start-up. Until then no audio thread runs, so an idle menu costs no mixing wake-ups (an
// audio thread wakes some forty times a second even in silence) and start-up neither waits for the sound
// server nor maps the Vorbis decoder. A device that cannot be opened then is reported once, and the device
// stays silent.
// Main thread only.
#include <memory>

#include "engine/audio/SdlAudioDevice.h"

namespace engine {

class DeferredAudioDevice : public AudioDevice {
public:
    // `headless` picks SDL's dummy driver unless SDL_AUDIODRIVER says otherwise (as SdlAudioDevice).
    explicit DeferredAudioDevice(bool headless) : headless_(headless) {}

    const char* Name() const override { return "sdl"; }
    bool IsOpen() const { return device_ != nullptr; }

    bool IsPlaying(PlayId id) const override { return device_ && device_->IsPlaying(id); }
    void Stop(PlayId id) override;
    void Pause(PlayId id) override;
    void Resume(PlayId id) override;
    void SetVolume(PlayId id, float volume) override;
    void StopAll() override;
    PlayId MusicId() const override { return device_ ? device_->MusicId() : 0; }

protected:
    PlayId DoPlayEffect(const AudioClip& clip, float volume) override;
    PlayId DoPlayMusic(const AudioClip& clip, bool loop, float volume) override;

private:
    // The open device, opening it on first use; null when it cannot open (logged once).
    SdlAudioDevice* Device();

    bool headless_;
    bool failed_ = false;
    std::unique_ptr<SdlAudioDevice> device_;
};

}  // namespace engine
