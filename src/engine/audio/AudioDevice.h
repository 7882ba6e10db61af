#pragma once
// AudioDevice: the sound output the game plays through. Short effects play on free mixing channels (as
// many at once as are asked for); one music track plays at a time, streamed, usually looped. Every sound
// started gets a PlayId, unique for the life of the process, by which it can be asked about, paused,
// resumed, re-leveled or stopped; an id of a finished or replaced sound simply reads as not playing.
//
// Backends: SdlAudioDevice (SDL's audio device and our mixer, 44.1 kHz stereo), SilentAudioDevice (no sound
// device: nothing plays, clips still load, so the game runs the same), RecordingAudioDevice (tests: records
// every call and lets sounds last a set time on the engine clock). AudioDevice::OpenDefault() installs the
// SDL backend, or the silent one with one log line when no device can be opened; OpenOnFirstSound() installs
// the SDL backend so that it opens when the first sound plays (DeferredAudioDevice, what the app does). Until
// then Current() is silent.
//
// Nothing needs pumping per frame: the device mixes on SDL's audio thread and streams music on its own.
// Thread rule: main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace engine {

using PlayId = uint64_t;  // 0: nothing was started

class AudioDevice {
public:
    AudioDevice();
    virtual ~AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    virtual const char* Name() const = 0;

    // The clip at a resource path (".ogg", ".wav" or ".mp3", packaged first, then the bundle), cached by
    // path; null when there is no such file (not logged: a missing clip simply plays nothing).
    AudioClipPtr LoadClip(std::string_view path);
    void ClearClipCache() { clips_.clear(); }

    // Plays the clip once on a free channel; 0 when there is nothing to play or it cannot be decoded.
    PlayId PlayEffect(const AudioClipPtr& clip, float volume = 1.0f);
    // Plays the clip as the music track, replacing the track that played; 0 when it cannot.
    PlayId PlayMusic(const AudioClipPtr& clip, bool loop = true, float volume = 1.0f);

    // Playing and not paused.
    virtual bool IsPlaying(PlayId id) const = 0;
    virtual void Stop(PlayId id) = 0;
    virtual void Pause(PlayId id) = 0;
    virtual void Resume(PlayId id) = 0;
    virtual void SetVolume(PlayId id, float volume) = 0;
    virtual void StopAll() = 0;

    // The music track, whichever sound it is.
    virtual PlayId MusicId() const = 0;
    void StopMusic() { Stop(MusicId()); }
    void PauseMusic() { Pause(MusicId()); }
    void ResumeMusic() { Resume(MusicId()); }
    void SetMusicVolume(float volume) { SetVolume(MusicId(), volume); }
    bool IsMusicPlaying() const { return IsPlaying(MusicId()); }

    uint64_t Serial() const { return serial_; }

    // Never null: a silent device until the app installs another one; nullptr puts a silent one back.
    static AudioDevice& Current();
    static void SetCurrent(std::unique_ptr<AudioDevice> device);
    // Installs the SDL device; when it cannot open, logs one line and installs the silent one.
    // `headless` picks SDL's dummy driver unless SDL_AUDIODRIVER says otherwise. Returns whether real
    // output is open.
    static bool OpenDefault(bool headless);
    // Installs the SDL device to be opened when the first sound is played (no audio thread runs
    // before); if it cannot open then, it logs one line and stays silent.
    static void OpenOnFirstSound(bool headless);

protected:
    virtual PlayId DoPlayEffect(const AudioClip& clip, float volume) = 0;
    virtual PlayId DoPlayMusic(const AudioClip& clip, bool loop, float volume) = 0;
    static PlayId NextPlayId();
    static float ClampVolume(float volume);

private:
    // The clip as this device's own (a clip of another device is loaded again by its path).
    AudioClipPtr Own(const AudioClipPtr& clip);

    uint64_t serial_;
    int nextClipId_ = 1;
    std::unordered_map<std::string, AudioClipPtr> clips_;
};

}  // namespace engine
