// Sound files (Ogg Vorbis or WAV, packaged or downloaded): decoded whole as an effect, and streamed as a
// looping music track through the ring and the mixer for a few buffers. Any bytes decode or are refused,
// within the length limits, without a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/MusicStream.h"
#include "engine/audio/PcmSound.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetEcho(false);
    auto bytes = std::make_shared<const std::string>(reinterpret_cast<const char*>(data), size);
    std::string error;
    engine::PcmSound effect;
    engine::AudioMixer mixer;
    std::vector<int16_t> out(2 * 1024);
    if (engine::PcmSound::Decode(bytes, 44100, 5, &effect, &error)) {
        if (effect.channels < 1 || effect.channels > 2 || effect.Frames() > 6 * 44100) std::abort();
        mixer.PlayEffect(effect, 1, 1);
        mixer.Mix(out.data(), 1024);
    }
    if (auto track = engine::MusicStream::Open(bytes, 44100, true, &error)) {
        mixer.PlayMusic(track.get(), 1, 2);
        for (int i = 0; i < 8; ++i) {
            track->Fill();
            mixer.Mix(out.data(), 1024);
        }
        mixer.StopAll();
    }
    return 0;
}
