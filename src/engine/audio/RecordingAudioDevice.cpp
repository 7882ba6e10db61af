/*
 * Plays nothing: it keeps a log of calls and a table of sounds, and works out from the engine
 * clock whether a sound is still going. Start() enters a sound with its start and length, the
 * control calls change its flags, and IsPlaying() compares. Sounds stay in the table after they
 * end, and clearing the log does not touch them.
 */
#include "engine/audio/RecordingAudioDevice.h"

#include "engine/time/Time.h"

namespace engine {
namespace {

// Absorbs rounding in a clock stepped by fractions: at 0.2499999 a sound of 0.25 s counts as over.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

PlayId RecordingAudioDevice::Start(const AudioClip& clip, bool loop) {
    PlayId id = NextPlayId();
    Sound s;
    s.path = clip.path();
    s.start = Time::time();
    auto it = seconds_.find(clip.path());
    // The length is fixed at the start; a later SetClipSeconds() affects only later plays.
    s.length = it != seconds_.end() ? it->second : defaultSeconds_;
    s.loop = loop;
    sounds_[id] = s;
    return id;
}

PlayId RecordingAudioDevice::DoPlayEffect(const AudioClip& clip, float volume) {
    PlayId id = Start(clip, false);
    calls_.push_back({"effect", clip.path(), id, volume, false});
    return id;
}

PlayId RecordingAudioDevice::DoPlayMusic(const AudioClip& clip, bool loop, float volume) {
    // The replaced track ends without a "stop" entry in the log.
    if (Sound* old = Find(music_)) old->stopped = true;
    music_ = Start(clip, loop);
    calls_.push_back({"music", clip.path(), music_, volume, loop});
    return music_;
}

RecordingAudioDevice::Sound* RecordingAudioDevice::Find(PlayId id) {
    auto it = sounds_.find(id);
    return it == sounds_.end() ? nullptr : &it->second;
}

bool RecordingAudioDevice::IsPlaying(PlayId id) const {
    auto it = sounds_.find(id);
    if (it == sounds_.end()) return false;
    const Sound& s = it->second;
    // A paused sound counts as not playing, even a looping one.
    if (s.stopped || s.paused) return false;
    return s.loop || Time::time() + kTimeEpsilon < s.start + s.length;
}

void RecordingAudioDevice::Stop(PlayId id) {
    if (id == 0) return;
    // Logged even when no sound has this id; only id 0 is ignored.
    calls_.push_back({"stop", "", id, 0, false});
    if (Sound* s = Find(id)) s->stopped = true;
    if (id == music_) music_ = 0;
}

void RecordingAudioDevice::Pause(PlayId id) {
    if (id == 0) return;
    calls_.push_back({"pause", "", id, 0, false});
    // A second pause must not move `pausedAt`, or Resume() would make up for too little time.
    if (Sound* s = Find(id); s && !s->paused) {
        s->paused = true;
        s->pausedAt = Time::time();
    }
}

void RecordingAudioDevice::Resume(PlayId id) {
    if (id == 0) return;
    calls_.push_back({"resume", "", id, 0, false});
    if (Sound* s = Find(id); s && s->paused) {
        s->paused = false;
        // Shifts the start by the time spent paused. A 0.25 s sound started at 10, paused at 10.1
        // and resumed at 12.1 now starts at 12 and has 0.15 s left.
        s->start += Time::time() - s->pausedAt;
    }
}

void RecordingAudioDevice::SetVolume(PlayId id, float volume) {
    if (id == 0) return;
    // Only the log takes the volume, already clamped.
    calls_.push_back({"volume", "", id, ClampVolume(volume), false});
}

void RecordingAudioDevice::StopAll() {
    calls_.push_back({"stopAll", "", 0, 0, false});
    for (auto& [id, s] : sounds_) s.stopped = true;
    music_ = 0;
}

std::vector<std::string> RecordingAudioDevice::PathsOf(const char* what) const {
    std::vector<std::string> out;
    for (const Call& c : calls_)
        if (c.what == what) out.push_back(c.path);
    return out;
}

std::vector<std::string> RecordingAudioDevice::Effects() const {
    return PathsOf("effect");
}

std::vector<std::string> RecordingAudioDevice::MusicStarts() const {
    return PathsOf("music");
}

int RecordingAudioDevice::PlayingCount() const {
    int n = 0;
    for (const auto& [id, s] : sounds_)
        if (IsPlaying(id)) ++n;
    return n;
}

}  // namespace engine
