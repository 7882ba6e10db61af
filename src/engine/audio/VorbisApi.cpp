#include "engine/audio/VorbisApi.h"

#include "engine/assets/SharedLibrary.h"

namespace engine {

const VorbisApi* VorbisApi::Load(std::string* error) {
    // Opened once and kept for the life of the process: the music thread may still be decoding while
    // a device closes, and reopening costs more than the mapping it would give back.
    static std::string failure;
    static SharedLibrary* library = nullptr;
    static VorbisApi api;
    if (library) return &api;
    if (!failure.empty()) {
        if (error) *error = failure;
        return nullptr;
    }
    auto lib = SharedLibrary::Open({kLibraries[0], kLibraries[1]}, &failure);
    if (lib) {
        lib->Find(api.OpenCallbacks, "ov_open_callbacks");
        lib->Find(api.Clear, "ov_clear");
        lib->Find(api.Info, "ov_info");
        lib->Find(api.PcmTotal, "ov_pcm_total");
        lib->Find(api.PcmSeek, "ov_pcm_seek");
        lib->Find(api.Read, "ov_read");
        if (lib->Complete(&failure)) library = lib.release();
    }
    if (library) return &api;
    if (error) *error = failure;
    return nullptr;
}

}  // namespace engine
