#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/audio/MixerApi.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// The library's functions, found when the first device opens; every device call below runs after that.
const MixerApi* mix = nullptr;

}  // namespace

struct SdlAudioDevice::Decoded {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    bool chunkFailed = false;  // tried and failed: do not try (and log) again
    bool musicFailed = false;
    ~Decoded() {
        if (chunk) mix->FreeChunk(chunk);
        if (music) mix->FreeMusic(music);
    }
};

namespace {

int MixVolume(float volume) {
    return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(bool headless, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    std::string missing;
    if (!mix) mix = MixerApi::Load(&missing);
    if (!mix) return fail("no sound library: " + missing);
    if (headless && !std::getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
    mix->Init(MIX_INIT_OGG);
    if (mix->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string why = SDL_GetError();
        mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    device->channelPlay_.assign(mix->AllocateChannels(kChannelsAtStart), 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    mix->HaltChannel(-1);
    mix->HaltMusic();
    decoded_.clear();
    mix->CloseAudio();
    mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudioDevice::Decoded& SdlAudioDevice::DecodedFor(const AudioClip& clip) {
    auto& slot = decoded_[clip.id()];
    if (!slot) slot = std::make_unique<Decoded>();
    return *slot;
}

int SdlAudioDevice::ChannelOf(PlayId id) const {
    if (id == 0) return -1;
    for (size_t ch = 0; ch < channelPlay_.size(); ++ch)
        if (channelPlay_[ch] == id) return static_cast<int>(ch);
    return -1;
}

int SdlAudioDevice::FreeChannel() {
    for (size_t ch = 0; ch < channelPlay_.size(); ++ch)
        if (!mix->Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    int count = static_cast<int>(channelPlay_.size());
    if (count >= kMaxChannels) return -1;
    int grown = mix->AllocateChannels(std::min(kMaxChannels, std::max(1, count * 2)));
    channelPlay_.resize(grown, 0);
    return grown > count ? count : -1;
}

PlayId SdlAudioDevice::DoPlayEffect(const AudioClip& clip, float volume) {
    Decoded& d = DecodedFor(clip);
    if (!d.chunk && !d.chunkFailed) {
        d.chunk = mix->LoadWAV(clip.file().string().c_str());
        if (!d.chunk) {
            d.chunkFailed = true;
            Log::Error("audio: cannot decode \"" + clip.path() + "\": " + SDL_GetError());
        }
    }
    if (!d.chunk) return 0;
    int ch = FreeChannel();
    if (ch < 0) return 0;  // 64 effects at once: drop this one
    mix->Volume(ch, MixVolume(volume));
    if (mix->PlayChannel(ch, d.chunk, 0) < 0) return 0;
    PlayId id = NextPlayId();
    channelPlay_[ch] = id;
    return id;
}

PlayId SdlAudioDevice::DoPlayMusic(const AudioClip& clip, bool loop, float volume) {
    Decoded& d = DecodedFor(clip);
    if (!d.music && !d.musicFailed) {
        d.music = mix->LoadMUS(clip.file().string().c_str());
        if (!d.music) {
            d.musicFailed = true;
            Log::Error("audio: cannot open music \"" + clip.path() + "\": " + SDL_GetError());
        }
    }
    if (!d.music) return 0;
    mix->VolumeMusic(MixVolume(volume));
    if (mix->PlayMusic(d.music, loop ? -1 : 1) != 0) {
        musicPlay_ = 0;
        return 0;
    }
    musicPlay_ = NextPlayId();
    return musicPlay_;
}

bool SdlAudioDevice::IsPlaying(PlayId id) const {
    if (id == 0) return false;
    if (id == musicPlay_) return mix->PlayingMusic() && !mix->PausedMusic();
    int ch = ChannelOf(id);
    return ch >= 0 && mix->Playing(ch) && !mix->Paused(ch);
}

void SdlAudioDevice::Stop(PlayId id) {
    if (id == 0) return;
    if (id == musicPlay_) {
        mix->HaltMusic();
        musicPlay_ = 0;
        return;
    }
    if (int ch = ChannelOf(id); ch >= 0) {
        mix->HaltChannel(ch);
        channelPlay_[ch] = 0;
    }
}

void SdlAudioDevice::Pause(PlayId id) {
    if (id == 0) return;
    if (id == musicPlay_)
        mix->PauseMusic();
    else if (int ch = ChannelOf(id); ch >= 0)
        mix->Pause(ch);
}

void SdlAudioDevice::Resume(PlayId id) {
    if (id == 0) return;
    if (id == musicPlay_)
        mix->ResumeMusic();
    else if (int ch = ChannelOf(id); ch >= 0)
        mix->Resume(ch);
}

void SdlAudioDevice::SetVolume(PlayId id, float volume) {
    if (id == 0) return;
    if (id == musicPlay_)
        mix->VolumeMusic(MixVolume(ClampVolume(volume)));
    else if (int ch = ChannelOf(id); ch >= 0)
        mix->Volume(ch, MixVolume(ClampVolume(volume)));
}

void SdlAudioDevice::StopAll() {
    mix->HaltChannel(-1);
    mix->HaltMusic();
    std::fill(channelPlay_.begin(), channelPlay_.end(), 0);
    musicPlay_ = 0;
}

}  // namespace engine
