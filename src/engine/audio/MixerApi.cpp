#include "engine/audio/MixerApi.h"

#include <memory>

#include "engine/assets/SharedLibrary.h"

namespace engine {

const MixerApi* MixerApi::Load(std::string* error) {
    // Opened once and kept for the life of the process, never closed, not even at exit: SDL2_mixer and
    // the decoders it loads keep global state made by their constructors, and the audio device opens and
    // closes through the same functions.
    static std::string failure;
    static SharedLibrary* library = nullptr;
    static MixerApi api;
    if (library) return &api;
    if (!failure.empty()) {
        if (error) *error = failure;
        return nullptr;
    }
    auto lib = SharedLibrary::Open({kLibraries[0], kLibraries[1]}, &failure);
    if (lib) {
        lib->Find(api.Init, "Mix_Init");
        lib->Find(api.Quit, "Mix_Quit");
        lib->Find(api.OpenAudio, "Mix_OpenAudio");
        lib->Find(api.CloseAudio, "Mix_CloseAudio");
        lib->Find(api.AllocateChannels, "Mix_AllocateChannels");
        lib->Find(api.LoadWAV, "Mix_LoadWAV");
        lib->Find(api.LoadMUS, "Mix_LoadMUS");
        lib->Find(api.FreeChunk, "Mix_FreeChunk");
        lib->Find(api.FreeMusic, "Mix_FreeMusic");
        lib->Find(api.PlayChannel, "Mix_PlayChannel");
        lib->Find(api.PlayMusic, "Mix_PlayMusic");
        lib->Find(api.Playing, "Mix_Playing");
        lib->Find(api.PlayingMusic, "Mix_PlayingMusic");
        lib->Find(api.Paused, "Mix_Paused");
        lib->Find(api.PausedMusic, "Mix_PausedMusic");
        lib->Find(api.Pause, "Mix_Pause");
        lib->Find(api.PauseMusic, "Mix_PauseMusic");
        lib->Find(api.Resume, "Mix_Resume");
        lib->Find(api.ResumeMusic, "Mix_ResumeMusic");
        lib->Find(api.Volume, "Mix_Volume");
        lib->Find(api.VolumeMusic, "Mix_VolumeMusic");
        lib->Find(api.HaltChannel, "Mix_HaltChannel");
        lib->Find(api.HaltMusic, "Mix_HaltMusic");
        if (lib->Complete(&failure)) library = lib.release();
    }
    if (library) return &api;
    if (error) *error = failure;
    return nullptr;
}

}  // namespace engine
