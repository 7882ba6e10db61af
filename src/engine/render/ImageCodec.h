#pragma once
// ImageCodec: PNG and JPEG pictures in and out, through SDL2_image opened when the first one is needed
// (SharedLibrary) rather than linked. The game's own pictures are SVG (SvgRaster) and a menu decodes no
// other kind, so SDL2_image and the formats it carries (PNG, JPEG, TIFF, WebP, ...) stay out of the
// process until a picture downloaded from the content server, a PNG resource or a screenshot asks for it.
// When the library cannot be opened, every call fails with the reason in SDL_GetError() and the reason is
// logged once.
// Main thread only (as SDL2_image).
#include <string>

struct SDL_Surface;
struct SDL_RWops;

namespace engine {

class ImageCodec {
public:
    static constexpr const char* kLibraries[] = {"libSDL2_image-2.0.so.0", "libSDL2_image.so"};

    // The picture in `rw` (any format SDL2_image reads), which is closed in every case; a new surface
    // the caller frees, or null.
    static SDL_Surface* Load(SDL_RWops* rw);
    // Writes the surface as PNG into `rw`, which is closed in every case; false with SDL_GetError() set
    // when it cannot.
    static bool SavePng(SDL_Surface* surface, SDL_RWops* rw);

    // Whether SDL2_image has been opened by now (start-up leaves it closed).
    static bool IsOpen();
};

}  // namespace engine
