#pragma once
// MusicStream: a music track decoded in pieces into a ring of samples that the audio thread mixes from.
// The music thread (MusicFeeder) calls Fill() whenever the ring has room; the audio callback calls Mix().
// The ring is the only thing they share, handed over through two frame counters (single producer, single
// consumer, no lock). A looping track starts over as soon as its last frame is decoded, so its end and its
// start meet without a gap; a track at another rate is resampled on the way in (PcmConverter).
//
// Open() decodes the first ring-full at once, on the calling thread, so a track starts sounding as soon as
// the next callback runs and a file that cannot be decoded fails there and then.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/PcmSource.h"

namespace engine {

class PcmConverter;

class MusicStream {
public:
    static constexpr int kRingFrames = 32768;  // 0.74 s at 44.1 kHz: the music thread wakes ~3 times a second
    static constexpr double kMaxSeconds = 3600;

    // A track from a file's bytes (Ogg Vorbis streamed; a WAV, at most PcmSound::kMaxEffectSeconds long,
    // decoded whole), or null with the reason in `error`.
    static std::unique_ptr<MusicStream> Open(std::shared_ptr<const std::string> bytes, int rate, bool loop,
                                             std::string* error);
    // A track from any source (tests); null when its rate cannot be converted to `rate`.
    static std::unique_ptr<MusicStream> FromSource(std::unique_ptr<PcmSource> source, int rate, bool loop,
                                                   int ringFrames = kRingFrames);
    ~MusicStream();

    int Channels() const { return channels_; }

    // Producer (the music thread, or the opener before the track plays): decodes until the ring is full or
    // the track has ended.
    void Fill();
    // Frames decoded so far in all.
    uint64_t Written() const { return written_.load(std::memory_order_acquire); }

    // Consumer (the audio thread): adds up to `frames` stereo frames at `volume` to `mix`; the frames added
    // (fewer when the ring has run dry).
    int Mix(float* mix, int frames, float volume);
    // Everything decoded has been mixed and no more will come.
    bool Ended() const;
    // The ring is at least half empty and more is to come: time to wake the music thread.
    bool WantsData() const;

private:
    MusicStream(std::unique_ptr<PcmSource> source, int ringFrames);
    // Moves converted frames from `pending_` into the ring; false when some are left (the ring is full).
    bool Drain();
    uint64_t Room() const;
    // Decodes the next piece into `pending_`; false when the source has ended (or failed).
    bool Decode();

    std::unique_ptr<PcmSource> source_;
    std::unique_ptr<PcmConverter> converter_;
    int channels_;
    bool loop_ = false;
    // The producer's own state.
    std::vector<int16_t> piece_;    // one decoded piece
    std::vector<int16_t> pending_;  // converted, not yet in the ring
    size_t pendingAt_ = 0;          // samples of `pending_` already moved
    bool sourceEnded_ = false;      // the source gave its last frame (or failed)
    bool sourceDone_ = false;       // ... and the last of it is in `pending_`
    bool decodedSinceRewind_ = false;
    // Shared with the consumer.
    std::vector<int16_t> ring_;
    uint64_t ringFrames_;
    std::atomic<uint64_t> written_{0};
    std::atomic<uint64_t> read_{0};
    std::atomic<bool> finished_{false};
};

}  // namespace engine
