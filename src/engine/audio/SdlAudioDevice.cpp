/*
 * Connects play calls to a mixer that SDL's audio callback runs. An effect is decoded whole on its
 * first play and kept for its clip; music is opened on the calling thread, then topped up by the
 * feeder while the mixer reads it. The callback wakes the feeder when the track runs low. The
 * device holds one track at a time, shared with the feeder but known to the mixer only by a bare
 * pointer, so the order in which they let go matters.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/assets/Resources.h"
#include "engine/audio/MusicFeeder.h"
#include "engine/audio/MusicStream.h"
#include "engine/audio/OggDecoder.h"
#include "engine/audio/PcmSound.h"
#include "engine/audio/VorbisApi.h"
#include "engine/log/Log.h"

namespace engine {

// What is known of one clip. The two failures are kept apart because a clip refused as an effect,
// such as an Ogg file of 60 s, can still stream as music.
struct SdlAudioDevice::Decoded {
    std::unique_ptr<PcmSound> effect;
    bool effectFailed = false;  // tried and failed: do not try (and log) again
    bool musicFailed = false;
};

SdlAudioDevice::SdlAudioDevice() = default;

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(bool headless, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // A driver named in the environment wins over the silent one, also when headless.
    if (headless && !std::getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    // Made before the device runs, as the callback may wake it.
    device->feeder_ = std::make_unique<MusicFeeder>();  // asleep until a track plays
    device->mixer_.SleepWhenSilent();
    SDL_AudioSpec want{};
    want.freq = kFrequency;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = Callback;
    want.userdata = device.get();
    // No format changes allowed: SDL converts if the card wants another, so the mixer always sums this.
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device->device_ == 0) {
        // Read before the subsystem is shut down, which could replace the message. With `device_`
        // at 0 the destructor does nothing, so the shutdown is done here.
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    // Every sound the game ships is Ogg Vorbis: without the decoder the device would only play silence.
    // (Looked for once a device is open, so a machine without sound never maps it.)
    std::string missing;
    if (!VorbisApi::Load(&missing)) {
        // Here the device is open, so the destructor closes it and shuts the subsystem down.
        device.reset();
        return fail("no Ogg Vorbis decoder: " + missing);
    }
    // SDL opens a device paused; callbacks start only now, with everything in place.
    SDL_PauseAudioDevice(device->device_, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ == 0) return;
    mixer_.Close();                 // a callback asleep in the mixer returns
    SDL_CloseAudioDevice(device_);  // waits for a callback in progress; none runs after
    // Freed only after the device is closed, since a callback in progress may still call Wake() on
    // it.
    feeder_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
    auto* d = static_cast<SdlAudioDevice*>(self);
    // A frame is two 16-bit samples, 4 bytes: a buffer of 4096 bytes asks for 1024 frames.
    d->mixer_.Mix(reinterpret_cast<int16_t*>(stream), bytes / 4);
    if (d->mixer_.MusicWantsData()) d->feeder_->Wake();
}

SdlAudioDevice::Decoded& SdlAudioDevice::DecodedFor(const AudioClip& clip) {
    auto& slot = decoded_[clip.id()];
    // Each entry has its own allocation, so references to it stay good when others are added.
    if (!slot) slot = std::make_unique<Decoded>();
    return *slot;
}

namespace {

// The bytes are shared so that a streamed track can go on reading them after the play call has
// returned.
std::shared_ptr<const std::string> ReadSound(const AudioClip& clip) {
    auto bytes = Resources::ReadFile(clip.file(), OggDecoder::kMaxFileBytes);
    return bytes ? std::make_shared<const std::string>(std::move(*bytes)) : nullptr;
}

}  // namespace

PlayId SdlAudioDevice::DoPlayEffect(const AudioClip& clip, float volume) {
    Decoded& d = DecodedFor(clip);
    if (!d.effect && !d.effectFailed) {
        auto sound = std::make_unique<PcmSound>();
        std::string why = "cannot be read";
        if (auto bytes = ReadSound(clip);
            bytes && PcmSound::Decode(bytes, kFrequency, PcmSound::kMaxEffectSeconds, sound.get(), &why))
            d.effect = std::move(sound);
        else {
            d.effectFailed = true;
            Log::Error("audio: cannot decode \"" + clip.path() + "\": " + why);
        }
    }
    // Also the way out for a clip that failed on an earlier play; 0 means that nothing was
    // started.
    if (!d.effect) return 0;
    PlayId id = NextPlayId();
    return mixer_.PlayEffect(*d.effect, volume, id) ? id : 0;  // 64 effects at once: drop this one
}

PlayId SdlAudioDevice::DoPlayMusic(const AudioClip& clip, bool loop, float volume) {
    // Comes first, so the old track stops even if the new one then fails to open.
    DropMusic();
    Decoded& d = DecodedFor(clip);
    if (d.musicFailed) return 0;
    std::string why = "cannot be read";
    std::shared_ptr<MusicStream> track;
    if (auto bytes = ReadSound(clip)) track = MusicStream::Open(std::move(bytes), kFrequency, loop, &why);
    if (!track) {
        d.musicFailed = true;
        Log::Error("audio: cannot open music \"" + clip.path() + "\": " + why);
        return 0;
    }
    track_ = std::move(track);
    // The feeder knows the track before the mixer does, so it can refill as soon as a callback
    // asks for data.
    feeder_->SetTrack(track_);
    musicPlay_ = NextPlayId();
    mixer_.PlayMusic(track_.get(), volume, musicPlay_);
    return musicPlay_;
}

void SdlAudioDevice::DropMusic() {
    if (!track_) return;
    // The mixer goes first: its bare pointer does not keep the track alive. Then the feeder gives
    // up its share, and last the device.
    mixer_.PlayMusic(nullptr, 0, 0);
    feeder_->SetTrack(nullptr);
    track_.reset();
    musicPlay_ = 0;
}

bool SdlAudioDevice::IsPlaying(PlayId id) const {
    return id != 0 && mixer_.IsPlaying(id);
}

void SdlAudioDevice::Stop(PlayId id) {
    if (id == 0) return;
    // Music goes through DropMusic(), so that the track is released as well as silenced. A track
    // that ended by itself is held until such a stop or the next music.
    if (id == musicPlay_)
        DropMusic();
    else
        mixer_.Stop(id);
}

void SdlAudioDevice::Pause(PlayId id) {
    mixer_.Pause(id);
}

void SdlAudioDevice::Resume(PlayId id) {
    mixer_.Resume(id);
}

void SdlAudioDevice::SetVolume(PlayId id, float volume) {
    mixer_.SetVolume(id, ClampVolume(volume));
}

void SdlAudioDevice::StopAll() {
    mixer_.StopAll();
    // Stopping the mixer's sounds does not release the track; this does.
    DropMusic();
}

}  // namespace engine
