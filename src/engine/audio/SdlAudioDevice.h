#pragma once
// SdlAudioDevice: sound through SDL2_mixer at 44.1 kHz stereo. Effects are decoded whole on first use
// (Mix_Chunk) and play on the first free channel; when all are busy the channel count doubles, up to 64.
// The music track is streamed (Mix_Music). Opening takes SDL's audio subsystem; closing (destruction)
// stops everything and gives it back. Only one may be open at a time.
//
// State is polled (Mix_Playing, Mix_PlayingMusic); no mixer callback is used, so nothing runs on the audio
// thread but SDL_mixer itself. Main thread only.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannelsAtStart = 16;
    static constexpr int kMaxChannels = 64;

    // The open device, or null with the reason in `error`. `headless` selects the dummy driver unless the
    // environment names one.
    static std::unique_ptr<SdlAudioDevice> Open(bool headless, std::string* error);
    ~SdlAudioDevice() override;

    const char* Name() const override { return "sdl"; }
    bool IsPlaying(PlayId id) const override;
    void Stop(PlayId id) override;
    void Pause(PlayId id) override;
    void Resume(PlayId id) override;
    void SetVolume(PlayId id, float volume) override;
    void StopAll() override;
    PlayId MusicId() const override { return musicPlay_; }

    int ChannelCount() const { return static_cast<int>(channelPlay_.size()); }

protected:
    PlayId DoPlayEffect(const AudioClip& clip, float volume) override;
    PlayId DoPlayMusic(const AudioClip& clip, bool loop, float volume) override;

private:
    struct Decoded;
    SdlAudioDevice() = default;

    Decoded& DecodedFor(const AudioClip& clip);
    int ChannelOf(PlayId id) const;
    int FreeChannel();

    std::unordered_map<int, std::unique_ptr<Decoded>> decoded_;  // by clip id
    std::vector<PlayId> channelPlay_;                            // the sound each channel was last given
    PlayId musicPlay_ = 0;
};

}  // namespace engine
