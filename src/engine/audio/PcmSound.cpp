/*
 * Turns the bytes of a short sound into 16-bit samples at the wanted rate, choosing the reader by
 * the leading bytes. Ogg data is decoded piece by piece, through a converter if the rates differ;
 * WAV data is loaded whole by SDL and converted in one go. Both readers write their reason to an
 * error string that must not be null, which Decode() supplies. The contents of `out` count only
 * when the result is true.
 */
#include "engine/audio/PcmSound.h"

#include <SDL.h>

#include "engine/audio/OggDecoder.h"
#include "engine/audio/PcmConverter.h"
#include "engine/audio/PcmSource.h"

namespace engine {
namespace {

bool DecodeOgg(std::shared_ptr<const std::string> bytes, int rate, double maxSeconds, PcmSound* out,
               std::string* error) {
    auto ogg = OggDecoder::Open(std::move(bytes), maxSeconds, error);
    if (!ogg) return false;
    const int ch = ogg->Channels();
    std::unique_ptr<PcmConverter> converter;
    // With equal rates no converter is made and the pieces are appended as they are.
    if (ogg->Rate() != rate && !(converter = PcmConverter::Make(ch, ogg->Rate(), rate))) {
        *error = "cannot convert " + std::to_string(ogg->Rate()) + " Hz";
        return false;
    }
    std::vector<int16_t> decoded;
    constexpr int kPiece = 4096;
    // Sized for stereo; a mono piece of 4096 frames fills only half of it.
    int16_t piece[kPiece * 2];
    for (;;) {
        int n = ogg->Read(piece, kPiece);
        // One bad piece refuses the whole sound: what was decoded so far never reaches `out`.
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
        // Must come before the last GetAll(), or the tail held back by the filter would be
        // missing.
        converter->Flush();
        converter->GetAll(decoded);
    }
    out->samples = std::move(decoded);
    out->samples.shrink_to_fit();
    out->channels = ch;
    return true;
}

// The file with every chunk cut to what the file holds: SDL's reader allocates the length a chunk claims
// before it reads, so a few bytes claiming 4 GiB of samples would take that much memory. A file cut short
// plays what it holds.
std::string ChunksWithinFile(const std::string& bytes) {
    std::string w = bytes;
    // Going through unsigned char keeps a byte such as 0xF0 from being sign-extended where char is
    // signed.
    auto u8 = [&w](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(w[i])); };
    // The chunks start after the 12 bytes of the RIFF header. In a file of 1044 bytes, a chunk at
    // 36 that claims 4 GiB has 1044 - 36 - 8 = 1000 bytes left, and 1000 is written as its length.
    for (size_t at = 12; at + 8 <= w.size();) {
        uint32_t len = u8(at + 4) | u8(at + 5) << 8 | u8(at + 6) << 16 | u8(at + 7) << 24;
        size_t left = w.size() - at - 8;
        if (len > left) {
            for (int b = 0; b < 4; ++b) w[at + 4 + b] = static_cast<char>((left >> (8 * b)) & 0xff);
            break;
        }
        // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
        at += 8 + len + (len & 1);
    }
    return w;
}

// WAV through SDL's own reader (PCM, ADPCM and float WAV files), then to 16 bits at `rate`, at most stereo.
bool DecodeWav(const std::string& bytes, int rate, double maxSeconds, PcmSound* out, std::string* error) {
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    const std::string file = ChunksWithinFile(bytes);
    // SDL reads straight from `file`, which must therefore outlive the load. The 1 passed to the
    // loader makes it close `rw`, also on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav, &buf, &len)) {
        *error = SDL_GetError();
        return false;
    }
    // Frees SDL's buffer on each of the returns below.
    std::unique_ptr<Uint8, void (*)(Uint8*)> hold(buf, SDL_FreeWAV);
    if (wav.freq < kMinSoundRate || wav.freq > kMaxSoundRate) {
        *error = "a rate of " + std::to_string(wav.freq) + " Hz";
        return false;
    }
    const int ch = wav.channels >= 2 ? 2 : 1;
    // Measured on the loaded samples: 16-bit stereo has 4 bytes a frame, so 30 s at 44100 Hz allow
    // 5292000 bytes.
    const double frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8.0 * wav.channels;
    if (wav.freq <= 0 || frameBytes <= 0 || len / frameBytes > maxSeconds * wav.freq) {
        *error = "longer than " + std::to_string(static_cast<int>(maxSeconds)) + " s";
        return false;
    }
    SDL_AudioStream* s =
        SDL_NewAudioStream(wav.format, wav.channels, wav.freq, AUDIO_S16SYS, static_cast<Uint8>(ch), rate);
    if (!s) {
        *error = SDL_GetError();
        return false;
    }
    bool ok = SDL_AudioStreamPut(s, buf, static_cast<int>(len)) == 0 && SDL_AudioStreamFlush(s) == 0;
    int avail = ok ? SDL_AudioStreamAvailable(s) : 0;
    out->samples.assign(static_cast<size_t>(avail) / 2, 0);
    // A failed put or flush becomes -1 here, so that every failure passes the freeing of the
    // stream before it returns.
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
    // `error` is optional and stays untouched on success.
    if (!ok && error) *error = why;
    return ok;
}

}  // namespace engine
