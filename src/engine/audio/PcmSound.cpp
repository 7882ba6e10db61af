#include "engine/audio/PcmSound.h"

#include <SDL.h>

#include "engine/audio/OggDecoder.h"
#include "engine/audio/PcmConverter.h"

namespace engine {
namespace {

bool DecodeOgg(std::shared_ptr<const std::string> bytes, int rate, double maxSeconds, PcmSound* out,
               std::string* error) {
    auto ogg = OggDecoder::Open(std::move(bytes), maxSeconds, error);
    if (!ogg) return false;
    const int ch = ogg->Channels();
    std::unique_ptr<PcmConverter> converter;
    if (ogg->Rate() != rate && !(converter = PcmConverter::Make(ch, ogg->Rate(), rate))) {
        *error = "cannot convert " + std::to_string(ogg->Rate()) + " Hz";
        return false;
    }
    std::vector<int16_t> decoded;
    constexpr int kPiece = 4096;
    int16_t piece[kPiece * 2];
    for (;;) {
        int n = ogg->Read(piece, kPiece);
        if (n < 0) {
            *error = "broken or too long";
            return false;
        }
        if (n == 0) break;
        if (converter) {
            if (!converter->Put(piece, n)) {
                *error = SDL_GetError();
                return false;
            }
            converter->GetAll(decoded);
        } else {
            decoded.insert(decoded.end(), piece, piece + n * ch);
        }
    }
    if (converter) {
        converter->Flush();
        converter->GetAll(decoded);
    }
    out->samples = std::move(decoded);
    out->samples.shrink_to_fit();
    out->channels = ch;
    return true;
}

// WAV through SDL's own reader (PCM, ADPCM and float WAV files), then to 16 bits at `rate`, at most stereo.
bool DecodeWav(const std::string& bytes, int rate, double maxSeconds, PcmSound* out, std::string* error) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
        *error = SDL_GetError();
        return false;
    }
    std::unique_ptr<Uint8, void (*)(Uint8*)> hold(buf, SDL_FreeWAV);
    const int ch = spec.channels >= 2 ? 2 : 1;
    const double frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8.0 * spec.channels;
    if (spec.freq <= 0 || frameBytes <= 0 || len / frameBytes > maxSeconds * spec.freq) {
        *error = "longer than " + std::to_string(static_cast<int>(maxSeconds)) + " s";
        return false;
    }
    SDL_AudioStream* s =
        SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS, static_cast<Uint8>(ch), rate);
    if (!s) {
        *error = SDL_GetError();
        return false;
    }
    bool ok = SDL_AudioStreamPut(s, buf, static_cast<int>(len)) == 0 && SDL_AudioStreamFlush(s) == 0;
    int avail = ok ? SDL_AudioStreamAvailable(s) : 0;
    out->samples.assign(static_cast<size_t>(avail) / 2, 0);
    int got = ok ? SDL_AudioStreamGet(s, out->samples.data(), avail) : -1;
    SDL_FreeAudioStream(s);
    if (got < 0) {
        *error = SDL_GetError();
        return false;
    }
    out->samples.resize(static_cast<size_t>(got) / 2);
    out->channels = ch;
    return true;
}

}  // namespace

bool PcmSound::Decode(std::shared_ptr<const std::string> bytes, int rate, double maxSeconds, PcmSound* out,
                      std::string* error) {
    std::string why;
    bool ok = false;
    if (!bytes)
        why = "no data";
    else if (IsOgg(*bytes))
        ok = DecodeOgg(bytes, rate, maxSeconds, out, &why);
    else if (IsWav(*bytes))
        ok = DecodeWav(*bytes, rate, maxSeconds, out, &why);
    else
        why = "neither Ogg Vorbis nor WAV";
    if (!ok && error) *error = why;
    return ok;
}

}  // namespace engine
