#pragma once
// AudioMixer: the sums the audio callback hands to the sound card. Up to kVoices effects (decoded
// PcmSounds) and one music track (a MusicStream) are added up at their volumes into a float buffer, then
// clamped to 16 bits (a loud sum saturates instead of wrapping round); mono sounds go to both sides.
//
// Hand-over: the main thread starts, stops, pauses and re-levels sounds by PlayId; the audio thread mixes.
// Both take one mutex, the main thread for a few assignments, the callback once per buffer while it sums,
// so neither waits for long; nothing is allocated while mixing. Sounds and tracks handed in must outlive
// their playing: the device keeps them (a track replaced or stopped is no longer touched once the call
// that replaced it returns).
//
// With SleepWhenSilent() (the device's mixer) the audio thread sleeps while nothing sounds: after
// kSilentMixes silent buffers (the tail played out), Mix() blocks until a sound starts, is resumed or Close()
// is called, so a quiet game costs no audio wake-ups (SDL calls the callback at the buffer rate for as long
// as the device is open, even in silence).
//
// Main-thread calls: PlayEffect ... StopAll, IsPlaying, Music, Close. Audio thread: Mix.
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <semaphore>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

struct PcmSound;
class MusicStream;

class AudioMixer {
public:
    static constexpr int kVoices = 64;
    static constexpr int kBlockFrames = 4096;  // mixed in blocks of this many frames at most
    static constexpr int kSilentMixes = 4;     // silent buffers mixed before the audio thread sleeps

    AudioMixer();

    // Starts the effect on a free voice; false when all are busy (the effect is dropped).
    bool PlayEffect(const PcmSound& sound, float volume, PlayId id);
    // Makes `track` the music (null: none), replacing the one that played.
    void PlayMusic(MusicStream* track, float volume, PlayId id);
    bool IsPlaying(PlayId id) const;  // started, not ended, not paused
    void Stop(PlayId id);
    void Pause(PlayId id);
    void Resume(PlayId id);
    void SetVolume(PlayId id, float volume);
    void StopAll();
    // The track now mixed, or null (a track that ran out is dropped by the mixer).
    const MusicStream* Music() const;
    int BusyVoices() const;

    // Audio thread: the next `frames` stereo frames into `out` (first sleeping while nothing sounds).
    void Mix(int16_t* out, int frames);
    // Lets Mix() sleep while nothing sounds (set before the audio thread first mixes).
    void SleepWhenSilent() { sleepWhenSilent_ = true; }
    // Wakes a sleeping Mix() for good (the device is closing); every later Mix() returns at once.
    void Close();
    // The audio thread is asleep in Mix() (tests).
    bool Sleeping() const { return sleeping_.load(); }
    // After Mix: the track's ring is running low (wake the music thread).
    bool MusicWantsData() const { return musicWantsData_.load(std::memory_order_acquire); }

    // Keeps a copy of what Mix puts out in `buffer` (at most `samples` samples, preallocated by the
    // caller) until it is full; null stops. For checking the output without listening.
    void Record(int16_t* buffer, size_t samples);
    size_t Recorded() const { return recorded_.load(std::memory_order_acquire); }

private:
    struct Voice {
        const PcmSound* sound = nullptr;
        MusicStream* music = nullptr;
        PlayId id = 0;  // 0: free
        int at = 0;     // the next frame
        float volume = 1;
        bool paused = false;
    };
    Voice* Find(PlayId id);
    const Voice* Find(PlayId id) const;
    void MixBlock(int16_t* out, int frames);
    bool SoundingLocked() const;  // some voice or the music plays unpaused (under `mutex_`)
    void WakeMixer();             // after a sound starts: wakes a sleeping Mix()

    mutable std::mutex mutex_;
    std::array<Voice, kVoices> voices_{};
    Voice music_;
    std::vector<float> sum_;  // kBlockFrames stereo frames
    std::atomic<bool> musicWantsData_{false};
    bool sleepWhenSilent_ = false;
    int silentMixes_ = 0;  // audio thread's own
    std::atomic<bool> sleeping_{false};
    std::atomic<bool> closing_{false};
    std::counting_semaphore<> wake_{0};
    int16_t* record_ = nullptr;
    size_t recordCap_ = 0;
    std::atomic<size_t> recorded_{0};
};

}  // namespace engine
