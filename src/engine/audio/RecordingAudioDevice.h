#pragma once
// RecordingAudioDevice: the device for tests. It records every call that reaches it and lets each sound
// last a set time on the engine clock (0.25 s unless told otherwise, per resource path if need be), so a
// test can step the virtual clock and see effects end and sources free up. Looping music never ends.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class RecordingAudioDevice : public AudioDevice {
public:
    struct Call {
        std::string what;  // "effect", "music", "stop", "pause", "resume", "volume", "stopAll"
        std::string path;  // the clip's resource path ("" for calls by id)
        PlayId id = 0;
        float volume = 0;
        bool loop = false;
    };

    const char* Name() const override { return "recording"; }
    bool IsPlaying(PlayId id) const override;
    void Stop(PlayId id) override;
    void Pause(PlayId id) override;
    void Resume(PlayId id) override;
    void SetVolume(PlayId id, float volume) override;
    void StopAll() override;
    PlayId MusicId() const override { return music_; }

    void SetClipSeconds(float seconds) { defaultSeconds_ = seconds; }
    void SetClipSeconds(const std::string& path, float seconds) { seconds_[path] = seconds; }

    const std::vector<Call>& Calls() const { return calls_; }
    // The clip paths of the effects (or music starts) in order.
    std::vector<std::string> Effects() const;
    std::vector<std::string> MusicStarts() const;
    void ClearCalls() { calls_.clear(); }
    int PlayingCount() const;

protected:
    PlayId DoPlayEffect(const AudioClip& clip, float volume) override;
    PlayId DoPlayMusic(const AudioClip& clip, bool loop, float volume) override;

private:
    struct Sound {
        std::string path;
        double start = 0;  // engine time it began (moved forward by pauses)
        double length = 0;
        bool loop = false;
        bool stopped = false;
        bool paused = false;
        double pausedAt = 0;
    };

    PlayId Start(const AudioClip& clip, bool loop);
    Sound* Find(PlayId id);
    std::vector<std::string> PathsOf(const char* what) const;

    float defaultSeconds_ = 0.25f;
    std::map<std::string, float> seconds_;
    std::map<PlayId, Sound> sounds_;
    std::vector<Call> calls_;
    PlayId music_ = 0;
};

}  // namespace engine
