/*
 * Adds up the sounding voices and the music for the audio callback, while the main thread changes
 * the same voices under one mutex. A voice is free when its id is 0, so starting a sound fills a
 * Voice and stopping or running out resets it to a blank one. Mix() first sleeps if enough silence
 * has passed, then cuts the request into blocks for MixBlock(). Calls that can make something
 * audible end in WakeMixer(), after the voice is in place.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/MusicStream.h"
#include "engine/audio/PcmSound.h"

namespace engine {

AudioMixer::AudioMixer() : sum_(static_cast<size_t>(kBlockFrames) * 2) {}

AudioMixer::Voice* AudioMixer::Find(PlayId id) {
    // Free voices and an idle music slot carry id 0, so looking up 0 would match one of them. The
    // caller holds `mutex_`, and the pointer is good only while it does.
    if (id == 0) return nullptr;
    if (music_.id == id) return &music_;
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(PlayId id) const {
    return const_cast<AudioMixer*>(this)->Find(id);
}

bool AudioMixer::PlayEffect(const PcmSound& sound, float volume, PlayId id) {
    if (sound.Frames() == 0) return false;
    std::unique_lock lock(mutex_);
    for (Voice& v : voices_) {
        if (v.id != 0) continue;
        v = Voice{&sound, nullptr, id, 0, volume, false};
        // Unlocked before waking, so the audio thread does not wake only to wait for this mutex.
        lock.unlock();
        WakeMixer();
        return true;
    }
    return false;
}

void AudioMixer::PlayMusic(MusicStream* track, float volume, PlayId id) {
    {
        std::lock_guard lock(mutex_);
        music_ = track ? Voice{nullptr, track, id, 0, volume, false} : Voice{};
        // The flag was worked out for the previous track; the next Mix() sets it for this one.
        musicWantsData_.store(false, std::memory_order_release);
    }
    if (track) WakeMixer();
}

bool AudioMixer::IsPlaying(PlayId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && !v->paused;
}

void AudioMixer::Stop(PlayId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) *v = Voice{};
}

void AudioMixer::Pause(PlayId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->paused = true;
}

void AudioMixer::Resume(PlayId id) {
    {
        std::lock_guard lock(mutex_);
        Voice* v = Find(id);
        if (!v) return;
        v->paused = false;
    }
    WakeMixer();
}

// The audio thread says it sleeps, then looks for sounds; a sound starts, then the main thread looks
// whether it sleeps. One of the two sees the other (both sequentially consistent), so no start is missed.
void AudioMixer::WakeMixer() {
    // A release may be left over: if a sound starts after sleeping_ is set but before the check
    // for sounds, Mix() goes on without acquiring. The spare count only makes the next sleep look
    // round once more before it blocks.
    if (sleeping_.load()) wake_.release();
}

void AudioMixer::Close() {
    // Set before the release, so the thread it wakes finds the flag and leaves the loop.
    closing_.store(true);
    wake_.release();
}

bool AudioMixer::SoundingLocked() const {
    if (music_.id != 0 && !music_.paused) return true;
    return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0 && !v.paused; });
}

void AudioMixer::SetVolume(PlayId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->volume = volume;
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.fill(Voice{});
    music_ = Voice{};
}

const MusicStream* AudioMixer::Music() const {
    std::lock_guard lock(mutex_);
    return music_.music;
}

int AudioMixer::BusyVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; }));
}

void AudioMixer::Record(int16_t* buffer, size_t samples) {
    std::lock_guard lock(mutex_);
    record_ = buffer;
    recordCap_ = buffer ? samples : 0;
    recorded_.store(0, std::memory_order_release);
}

void AudioMixer::Mix(int16_t* out, int frames) {
    // With kSilentMixes at 4, four silent buffers go out and the fifth call blocks here before it
    // mixes anything.
    if (sleepWhenSilent_ && silentMixes_ >= kSilentMixes) {
        sleeping_.store(true);
        for (;;) {
            {
                // Held only for the look. Keeping it across acquire() would lock out the main
                // thread, which needs it to start the sound that ends the sleep.
                std::lock_guard lock(mutex_);
                if (SoundingLocked()) break;
            }
            if (closing_.load()) break;
            wake_.acquire();
        }
        sleeping_.store(false);
        silentMixes_ = 0;
    }
    std::lock_guard lock(mutex_);
    // Judged before mixing, so the buffer in which the last sound runs out still counts as
    // sounding and the silent count starts with the one after it.
    silentMixes_ = SoundingLocked() ? 0 : silentMixes_ + 1;
    while (frames > 0) {
        // `sum_` has room for kBlockFrames only, so a request for 10000 frames is mixed as 4096,
        // 4096 and 1808.
        int n = std::min(frames, kBlockFrames);
        MixBlock(out, n);
        out += 2 * n;
        frames -= n;
    }
    // Asked after the blocks have taken their frames, and MixBlock() may have dropped an ended
    // track by then, hence the null check.
    musicWantsData_.store(music_.music && music_.music->WantsData(), std::memory_order_release);
}

void AudioMixer::MixBlock(int16_t* out, int frames) {
    float* sum = sum_.data();
    std::fill_n(sum, 2 * frames, 0.0f);
    for (Voice& v : voices_) {
        if (v.id == 0 || v.paused) continue;
        const PcmSound& s = *v.sound;
        // A voice with 100 frames left in a block of 4096 adds only those; the rest of the block
        // keeps what the other voices put there.
        int n = std::min(frames, s.Frames() - v.at);
        const int16_t* in = s.samples.data() + static_cast<size_t>(v.at) * s.channels;
        if (s.channels == 2) {
            for (int i = 0; i < 2 * n; ++i) sum[i] += in[i] * v.volume;
        } else {
            for (int i = 0; i < n; ++i) {
                float x = in[i] * v.volume;
                sum[2 * i] += x;
                sum[2 * i + 1] += x;
            }
        }
        v.at += n;
        if (v.at >= s.Frames()) v = Voice{};  // ran out: the voice is free again
    }
    if (music_.id != 0 && !music_.paused) {
        // A ring that runs short adds fewer frames and leaves a gap, but the track stays. Only
        // Ended() lets it go.
        music_.music->Mix(sum, frames, music_.volume);
        if (music_.music->Ended()) music_ = Voice{};
    }
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = static_cast<int16_t>(std::clamp(std::lrint(sum[i]), -32768L, 32767L));
    if (record_) {
        size_t at = recorded_.load(std::memory_order_relaxed);
        // Stops at the buffer's end: with room for 1000 samples and 990 recorded, 10 more are
        // copied, and then none.
        size_t n = std::min(recordCap_ - at, static_cast<size_t>(2 * frames));
        std::copy_n(out, n, record_ + at);
        recorded_.store(at + n, std::memory_order_release);
    }
}

}  // namespace engine
