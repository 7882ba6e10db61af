#pragma once
// PcmSound: a short sound decoded whole, ready to mix: 16-bit interleaved samples, one or two channels, at
// the device's rate. Effects are decoded once, on first play, and kept by the device.
//
// Decode() takes the file's bytes, Ogg Vorbis or WAV (told apart by their first bytes, whatever the file
// is called), and refuses a rate outside 8-192 kHz or anything longer than `maxSeconds` (the decoded samples
// of an outside file must not fill the memory).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct PcmSound {
    static constexpr double kMaxEffectSeconds = 30;

    std::vector<int16_t> samples;
    int channels = 0;

    int Frames() const { return channels > 0 ? static_cast<int>(samples.size() / channels) : 0; }

    // The whole sound at `rate`, or false with the reason in `error`.
    static bool Decode(std::shared_ptr<const std::string> bytes, int rate, double maxSeconds, PcmSound* out,
                       std::string* error);
    static bool IsOgg(const std::string& bytes) { return bytes.compare(0, 4, "OggS") == 0; }
    static bool IsWav(const std::string& bytes) { return bytes.compare(0, 4, "RIFF") == 0; }
};

}  // namespace engine
