/*
 * Wraps an SDL audio stream and counts the frames going in and out, so a finished conversion has a
 * length worked out from its input and not from what the filter happens to release. Pieces enter
 * through Put() and leave through Get() or GetAll(). Flush() belongs after the last Put(): it
 * fixes the total that later reads are capped to.
 */
#include "engine/audio/PcmConverter.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

std::unique_ptr<PcmConverter> PcmConverter::Make(int channels, int fromRate, int toRate) {
    SDL_AudioStream* s = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), fromRate,
                                            AUDIO_S16SYS, static_cast<Uint8>(channels), toRate);
    if (!s) return nullptr;
    return std::unique_ptr<PcmConverter>(new PcmConverter(s, channels, fromRate, toRate));
}

PcmConverter::~PcmConverter() {
    SDL_FreeAudioStream(stream_);
}

bool PcmConverter::Put(const int16_t* in, int frames) {
    if (frames <= 0) return true;
    in_ += frames;
    return SDL_AudioStreamPut(stream_, in, frames * channels_ * 2) == 0;
}

int64_t PcmConverter::Available() const {
    return SDL_AudioStreamAvailable(stream_) / (channels_ * 2);
}

void PcmConverter::Flush() {
    if (end_ >= 0) return;
    // Rounded to the nearest frame: 1000 frames from 48000 to 44100 Hz are 918.75, so 919.
    end_ = (in_ * toRate_ + fromRate_ / 2) / fromRate_;
    SDL_AudioStreamFlush(stream_);
    // SDL keeps the filter's last input back even when flushed: silence after the end pushes it out, and
    // the frames past the end are never handed out.
    static const int16_t kSilence[2 * 1024] = {};
    // Each round adds 1024 frames of silence, mono or stereo. The bound of 64 rounds ends the loop
    // even if SDL releases nothing more.
    for (int i = 0; i < 64 && out_ + Available() < end_; ++i) {
        SDL_AudioStreamPut(stream_, kSilence, static_cast<int>(sizeof kSilence / 2 * channels_));
        SDL_AudioStreamFlush(stream_);
    }
}

int PcmConverter::Get(int16_t* out, int frames) {
    if (end_ >= 0) frames = static_cast<int>(std::min<int64_t>(frames, end_ - out_));
    if (frames <= 0) return 0;
    int got = SDL_AudioStreamGet(stream_, out, frames * channels_ * 2);
    int n = got > 0 ? got / (channels_ * 2) : 0;
    out_ += n;
    return n;
}

void PcmConverter::GetAll(std::vector<int16_t>& out) {
    int64_t frames = Available();
    if (end_ >= 0) frames = std::min(frames, end_ - out_);
    if (frames <= 0) return;
    size_t at = out.size();
    out.resize(at + static_cast<size_t>(frames * channels_));
    // Shrinks the vector again if Get() gave fewer frames than were ready; what `out` held before
    // stays in front.
    out.resize(at + static_cast<size_t>(Get(out.data() + at, static_cast<int>(frames))) * channels_);
}

}  // namespace engine
