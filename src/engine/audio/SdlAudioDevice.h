#pragma once
// SdlAudioDevice: sound through SDL's own audio device at 44.1 kHz, 16-bit stereo, mixed by our AudioMixer
// in SDL's audio callback. Ogg Vorbis is decoded by libvorbisfile (VorbisApi, opened with the device),
// WAV by SDL. Effects are decoded whole on first play (PcmSound) and kept; up to 64 play at once, one more
// is dropped. The music track is streamed: decoded in pieces on the music thread (MusicFeeder) and looped
// without a gap. Opening takes SDL's audio subsystem; closing (destruction) stops everything and gives it
// back. Only one may be open at a time.
//
// A callback of kBufferFrames (23 ms) keeps a tap's sound prompt (it starts with the next callback, at most
// 23 ms later, and is heard within two buffers) while the audio thread wakes some forty times a second
// while sound plays; the music thread wakes about three times a second while music plays. Once nothing
// sounds, the audio thread sleeps in the mixer until the next sound starts (no wake-ups in silence).
// Main thread only.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

struct PcmSound;
class MusicFeeder;
class MusicStream;

class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kBufferFrames = 1024;
    static constexpr int kMaxChannels = AudioMixer::kVoices;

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

    // What the callback mixes (tests record its output).
    AudioMixer& Mixer() { return mixer_; }

protected:
    PlayId DoPlayEffect(const AudioClip& clip, float volume) override;
    PlayId DoPlayMusic(const AudioClip& clip, bool loop, float volume) override;

private:
    struct Decoded;
    SdlAudioDevice();
    static void Callback(void* self, unsigned char* stream, int bytes);
    Decoded& DecodedFor(const AudioClip& clip);
    // Drops the music track (the mixer first, then the music thread, then the samples).
    void DropMusic();

    uint32_t device_ = 0;  // SDL_AudioDeviceID
    AudioMixer mixer_;
    std::unique_ptr<MusicFeeder> feeder_;  // made before the callback first runs, freed after it last ran
    std::shared_ptr<MusicStream> track_;
    std::unordered_map<int, std::unique_ptr<Decoded>> decoded_;  // by clip id
    PlayId musicPlay_ = 0;
};

}  // namespace engine
