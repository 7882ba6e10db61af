#pragma once
// NanoSvg: the SVG rasteriser SDL2_image uses (nanosvg, third_party/nanosvg), compiled into the game with
// SDL2_image's own settings (SDL's C library functions), so a picture comes out exactly as
// IMG_LoadSizedSVG_RW draws it while SDL2_image itself, and every other format it carries, stay unloaded.
// Thread safe: each call has its own parser and rasteriser.
#include <stddef.h>

struct SDL_Surface;

#ifdef __cplusplus
extern "C" {
#endif

// The SVG document `data` (`size` bytes, need not end in a zero) drawn with its aspect kept inside
// width x height (either may be 0: fitted to the other; both 0: its own size), as a new RGBA32 surface
// the caller frees; null with SDL's error set when the document cannot be read or drawn.
struct SDL_Surface* TinsuNanoSvgRasterise(const char* data, size_t size, int width, int height);

#ifdef __cplusplus
}
#endif
