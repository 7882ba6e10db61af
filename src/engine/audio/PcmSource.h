#pragma once
// PcmSource: sound read in pieces as 16-bit interleaved samples: the Ogg decoder of a music track, or a
// made-up signal in tests. One thread at a time.
#include <cstdint>

namespace engine {

// The rates a sound file may have (SDL's resampler misbehaves far outside them).
inline constexpr int kMinSoundRate = 8000;
inline constexpr int kMaxSoundRate = 192000;

class PcmSource {
public:
    virtual ~PcmSource() = default;
    virtual int Channels() const = 0;  // 1 or 2
    virtual int Rate() const = 0;      // frames per second
    // Up to `frames` frames into `out`; the frames read, 0 at the end, -1 when the rest cannot be read.
    virtual int Read(int16_t* out, int frames) = 0;
    // Back to the first frame; false when it cannot.
    virtual bool Rewind() = 0;
};

}  // namespace engine
