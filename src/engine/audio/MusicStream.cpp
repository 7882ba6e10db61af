/*
 * Decodes a track ahead of time into a ring of 16-bit frames that the audio callback reads. Fill()
 * is the producing side: Decode() leaves sound at the output rate in `pending_`, and Drain() moves
 * it into the ring as room allows. Mix() is the consuming side. They meet without a lock through
 * `written_` and `read_`, frame counts that only grow, each stored by one side; a count modulo the
 * ring size gives the place in the ring.
 */
#include "engine/audio/MusicStream.h"

#include <algorithm>

#include "engine/audio/OggDecoder.h"
#include "engine/audio/PcmConverter.h"
#include "engine/audio/PcmSound.h"

namespace engine {
namespace {

constexpr int kPieceFrames = 4096;

// A WAV track, decoded whole, read back in pieces.
class PcmSoundSource : public PcmSource {
public:
    PcmSoundSource(PcmSound sound, int rate) : sound_(std::move(sound)), rate_(rate) {}
    int Channels() const override { return sound_.channels; }
    int Rate() const override { return rate_; }
    int Read(int16_t* out, int frames) override {
        // Comes to 0 once all frames are read, which Decode() takes as the end of the track.
        int n = std::min(frames, sound_.Frames() - at_);
        std::copy_n(sound_.samples.begin() + static_cast<ptrdiff_t>(at_) * sound_.channels,
                    n * sound_.channels, out);
        at_ += n;
        return n;
    }
    bool Rewind() override {
        at_ = 0;
        return true;
    }

private:
    PcmSound sound_;
    int rate_;
    int at_ = 0;
};

}  // namespace

std::unique_ptr<MusicStream> MusicStream::Open(std::shared_ptr<const std::string> bytes, int rate, bool loop,
                                               std::string* error) {
    std::unique_ptr<PcmSource> source;
    if (bytes && PcmSound::IsOgg(*bytes)) {
        source = OggDecoder::Open(std::move(bytes), kMaxSeconds, error);
    } else {
        PcmSound whole;
        // The decoded sound reports the output rate as its own, so FromSource() makes no converter
        // for it.
        if (PcmSound::Decode(std::move(bytes), rate, PcmSound::kMaxEffectSeconds, &whole, error))
            source = std::make_unique<PcmSoundSource>(std::move(whole), rate);
    }
    if (!source) return nullptr;
    auto stream = FromSource(std::move(source), rate, loop);
    if (!stream) {
        if (error) *error = "cannot convert its rate";
        return nullptr;
    }
    // The first fill runs on the calling thread, so the ring holds sound before the track is
    // mixed, and a track that decodes to nothing is refused here.
    stream->Fill();
    if (stream->Written() == 0) {
        if (error) *error = "no sound in it";
        return nullptr;
    }
    return stream;
}

std::unique_ptr<MusicStream> MusicStream::FromSource(std::unique_ptr<PcmSource> source, int rate, bool loop,
                                                     int ringFrames) {
    std::unique_ptr<MusicStream> s(new MusicStream(std::move(source), ringFrames));
    s->loop_ = loop;
    if (s->source_->Rate() != rate) {
        s->converter_ = PcmConverter::Make(s->channels_, s->source_->Rate(), rate);
        if (!s->converter_) return nullptr;
    }
    return s;
}

MusicStream::MusicStream(std::unique_ptr<PcmSource> source, int ringFrames)
    : source_(std::move(source)),
      channels_(source_->Channels()),
      piece_(static_cast<size_t>(kPieceFrames) * channels_),
      ring_(static_cast<size_t>(ringFrames) * channels_),
      ringFrames_(static_cast<uint64_t>(ringFrames)) {}

MusicStream::~MusicStream() = default;

void MusicStream::Fill() {
    if (finished_.load(std::memory_order_relaxed)) return;
    for (;;) {
        // Draining comes before the `sourceDone_` check, so the last decoded frames are in the
        // ring before the track is marked finished. Marked earlier, it could be dropped with its
        // tail unplayed.
        if (!Drain()) return;  // the ring is full, the rest waits
        if (sourceDone_) {
            finished_.store(true, std::memory_order_release);
            return;
        }
        if (Room() == 0) return;
        if (!Decode()) sourceDone_ = true;
    }
}

uint64_t MusicStream::Room() const {
    // The acquire pairs with the release in Mix(): a slot counted as free has already been read.
    // With a ring of 8192 frames, 10000 written and 4000 read, 6000 are held and there is room for
    // 2192.
    return ringFrames_ - (written_.load(std::memory_order_relaxed) - read_.load(std::memory_order_acquire));
}

bool MusicStream::Drain() {
    uint64_t w = written_.load(std::memory_order_relaxed);
    uint64_t room = Room();
    uint64_t left = (pending_.size() - pendingAt_) / channels_;
    uint64_t n = std::min(room, left);
    for (uint64_t i = 0; i < n;) {  // in at most two runs, around the ring's end
        // In a ring of 8 frames with w at 14 and 5 to copy, the first run puts 2 at place 6 and
        // the second puts 3 at place 0.
        uint64_t at = (w + i) % ringFrames_;
        uint64_t run = std::min(n - i, ringFrames_ - at);
        std::copy_n(pending_.begin() + static_cast<ptrdiff_t>(pendingAt_ + i * channels_), run * channels_,
                    ring_.begin() + static_cast<ptrdiff_t>(at * channels_));
        i += run;
    }
    pendingAt_ += n * channels_;
    // Stored after the copy, so the audio thread never counts frames that are not in the ring yet.
    written_.store(w + n, std::memory_order_release);
    if (pendingAt_ < pending_.size()) return false;
    pending_.clear();
    pendingAt_ = 0;
    return true;
}

bool MusicStream::Decode() {
    // Fill() calls this only after Drain() has emptied `pending_`, so new sound may overwrite it.
    // The tail flushed at the end is returned as one last piece; the call after that stops here.
    if (sourceEnded_) return false;
    for (;;) {
        int n = source_->Read(piece_.data(), kPieceFrames);
        if (n > 0) {
            decodedSinceRewind_ = true;
            if (!converter_) {
                pending_.assign(piece_.begin(), piece_.begin() + static_cast<ptrdiff_t>(n) * channels_);
                return true;
            }
            if (!converter_->Put(piece_.data(), n)) return false;
            converter_->GetAll(pending_);
            if (!pending_.empty()) return true;
            continue;  // the resampler holds the first frames back for its filter
        }
        // At the end a looping track starts over, straight after its last frame; a track that gave
        // nothing since it last started over (or cannot seek) ends instead of spinning.
        if (n == 0 && loop_ && decodedSinceRewind_ && source_->Rewind()) {
            // The converter is not flushed when the track starts over, so its filter runs on
            // across the seam.
            decodedSinceRewind_ = false;
            continue;
        }
        // Reached at the end of the track and also when Read() gives a negative count, which does
        // not start a loop over.
        sourceEnded_ = true;
        if (converter_) {
            converter_->Flush();
            converter_->GetAll(pending_);
        }
        return !pending_.empty();
    }
}

int MusicStream::Mix(float* mix, int frames, float volume) {
    uint64_t r = read_.load(std::memory_order_relaxed);
    uint64_t avail = written_.load(std::memory_order_acquire) - r;
    // Takes what is there and never waits for the decoder; with 300 frames held and 1024 asked
    // for, 300 are added and the rest of the mix is left as it was.
    int n = static_cast<int>(std::min<uint64_t>(avail, static_cast<uint64_t>(frames)));
    const int16_t* ring = ring_.data();
    for (int i = 0; i < n; ++i) {
        uint64_t at = (r + i) % ringFrames_;
        float l = ring[at * channels_] * volume;
        float rr = channels_ == 2 ? ring[at * channels_ + 1] * volume : l;
        mix[2 * i] += l;
        mix[2 * i + 1] += rr;
    }
    // Stored only after the frames are read, since it lets Drain() write over them.
    read_.store(r + n, std::memory_order_release);
    return n;
}

bool MusicStream::Ended() const {
    // An empty ring alone may only mean that the decoder is late. `finished_` is looked at first:
    // once it is set `written_` no longer changes, so equal counts then mean that all has been
    // played.
    return finished_.load(std::memory_order_acquire) &&
           read_.load(std::memory_order_relaxed) == written_.load(std::memory_order_acquire);
}

bool MusicStream::WantsData() const {
    if (finished_.load(std::memory_order_acquire)) return false;
    uint64_t held = written_.load(std::memory_order_acquire) - read_.load(std::memory_order_relaxed);
    // In a ring of 8192 frames this turns true at 4096 held, leaving the other half to play while
    // the music thread decodes.
    return held <= ringFrames_ / 2;
}

}  // namespace engine
