#pragma once
// PcmConverter: 16-bit samples of one rate to the same channels at another (SDL's resampler, which keeps
// its state from one piece to the next, so a stream converted in pieces has no seams). A converter between
// equal rates copies. One thread at a time; it allocates, so never on the audio thread.
#include <cstdint>
#include <memory>
#include <vector>

struct _SDL_AudioStream;

namespace engine {

class PcmConverter {
public:
    // Null when SDL cannot build the conversion (channels outside 1-2, or a rate it refuses).
    static std::unique_ptr<PcmConverter> Make(int channels, int fromRate, int toRate);
    ~PcmConverter();
    PcmConverter(const PcmConverter&) = delete;
    PcmConverter& operator=(const PcmConverter&) = delete;

    // Takes `frames` frames in; false when SDL fails (out of memory).
    bool Put(const int16_t* in, int frames);
    // No more input: what is held back for the filter comes out too, exactly as many frames in all as the
    // input's length at the new rate.
    void Flush();
    // Up to `frames` converted frames into `out`; the frames given.
    int Get(int16_t* out, int frames);
    // All that is ready, appended to `out`.
    void GetAll(std::vector<int16_t>& out);

private:
    PcmConverter(_SDL_AudioStream* stream, int channels, int fromRate, int toRate)
        : stream_(stream), channels_(channels), fromRate_(fromRate), toRate_(toRate) {}
    int64_t Available() const;
    _SDL_AudioStream* stream_;
    int channels_, fromRate_, toRate_;
    int64_t in_ = 0, out_ = 0;  // frames put in and taken out
    int64_t end_ = -1;          // after Flush: the frames there are to take in all
};

}  // namespace engine
