#pragma once
// MixerApi: the SDL2_mixer functions the sound device calls, found in the library when the first sound
// plays (SharedLibrary) instead of linked. SDL2_mixer brings the whole sound stack with it (decoders,
// synthesisers, sound-server clients); a menu that plays nothing never maps any of it.
// Main thread only.
#include <SDL_mixer.h>

#include <string>

namespace engine {

struct MixerApi {
    // The file names tried, in order.
    static constexpr const char* kLibraries[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};

    // The functions, opening the library on the first call; null when it cannot be opened or lacks one
    // of them (`error` says which; every later call fails the same way without trying again).
    static const MixerApi* Load(std::string* error);

    decltype(&::Mix_Init) Init;
    decltype(&::Mix_Quit) Quit;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_LoadWAV) LoadWAV;
    decltype(&::Mix_LoadMUS) LoadMUS;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_FreeMusic) FreeMusic;
    decltype(&::Mix_PlayChannel) PlayChannel;
    decltype(&::Mix_PlayMusic) PlayMusic;
    decltype(&::Mix_Playing) Playing;
    decltype(&::Mix_PlayingMusic) PlayingMusic;
    decltype(&::Mix_Paused) Paused;
    decltype(&::Mix_PausedMusic) PausedMusic;
    decltype(&::Mix_Pause) Pause;
    decltype(&::Mix_PauseMusic) PauseMusic;
    decltype(&::Mix_Resume) Resume;
    decltype(&::Mix_ResumeMusic) ResumeMusic;
    decltype(&::Mix_Volume) Volume;
    decltype(&::Mix_VolumeMusic) VolumeMusic;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_HaltMusic) HaltMusic;
};

}  // namespace engine
