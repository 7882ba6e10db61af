#pragma once
// PngFile: a surface saved as a PNG through the one atomic writer, so a screenshot obeys the same rules as
// every other file the game writes (never through a link, never onto a device, never half a picture).
// SDL_image (ImageCodec) encodes into memory; AtomicFile puts the bytes in place.
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace engine {

class PngFile {
public:
    // False with `error` set when nothing was written.
    static bool Save(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
