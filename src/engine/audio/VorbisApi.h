#pragma once
// VorbisApi: the libvorbisfile functions the sound decoder calls, found in the library when the first
// sound is decoded (SharedLibrary) instead of linked, so a run that never plays a sound never maps the
// Vorbis decoder. Only the types come from the header.
// Load on the main thread; the functions may then be called from any thread, one file at a time each.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <string>

namespace engine {

struct VorbisApi {
    // The file names tried, in order.
    static constexpr const char* kLibraries[] = {"libvorbisfile.so.3", "libvorbisfile.so"};

    // The functions, opening the library on the first call; null when it cannot be opened or lacks one
    // of them (`error` says which; every later call fails the same way without trying again).
    static const VorbisApi* Load(std::string* error);

    decltype(&::ov_open_callbacks) OpenCallbacks;
    decltype(&::ov_clear) Clear;
    decltype(&::ov_info) Info;
    decltype(&::ov_pcm_total) PcmTotal;
    decltype(&::ov_pcm_seek) PcmSeek;
    decltype(&::ov_read) Read;
};

}  // namespace engine
