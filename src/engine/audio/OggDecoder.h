#pragma once
// OggDecoder: an Ogg Vorbis file held in memory, decoded in pieces to 16-bit interleaved samples through
// libvorbisfile (VorbisApi). The file is outside input: it is refused when it is larger than kMaxFileBytes,
// has other than one or two channels, a rate outside 8-192 kHz, claims more than `maxSeconds` of sound, or
// changes its channels or rate part-way (a chained file). Decoding is bounded by the same length, whatever
// the file claims.
//
//   std::string error;
//   auto ogg = OggDecoder::Open(bytes, 60, &error);
//   int16_t buf[4096];
//   while (int n = ogg->Read(buf, 4096 / ogg->Channels())) { if (n < 0) break; ... }
//
// One thread at a time (the music thread owns the decoder of the track it streams).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/PcmSource.h"

struct OggVorbis_File;

namespace engine {

struct VorbisApi;

class OggDecoder : public PcmSource {
public:
    static constexpr size_t kMaxFileBytes = size_t(32) << 20;

    // The decoder, or null with the reason in `error` (the library missing, or the file refused).
    static std::unique_ptr<OggDecoder> Open(std::shared_ptr<const std::string> bytes, double maxSeconds,
                                            std::string* error);
    ~OggDecoder() override;
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    int Channels() const override { return channels_; }
    int Rate() const override { return rate_; }

    // Up to `frames` frames into `out` (frames × Channels() samples); the frames read, 0 at the end, -1 when
    // the rest of the file cannot be decoded or would pass the length limit.
    int Read(int16_t* out, int frames) override;
    // Back to the first sample (a looping track starts over without a gap); false when it cannot.
    bool Rewind() override;

    // The read position of the memory file (used by libvorbisfile's callbacks).
    struct Source {
        std::shared_ptr<const std::string> bytes;
        size_t pos = 0;
    };

private:
    OggDecoder() = default;
    // Nothing is left to decode (reads one frame to see; used at the length limit only).
    bool AtEnd();

    const VorbisApi* api_ = nullptr;
    Source source_;
    std::unique_ptr<OggVorbis_File> file_;
    bool open_ = false;
    int channels_ = 0;
    int rate_ = 0;
    int64_t maxFrames_ = 0;
    int64_t decoded_ = 0;  // frames since the last rewind
};

}  // namespace engine
