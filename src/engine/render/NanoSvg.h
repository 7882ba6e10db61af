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

// The same in two steps, for drawing straight into memory the caller has: the document read and fitted
// (null with SDL's error set), its raster size, then drawn into `pixels` (RGBA bytes, `pitch` bytes a
// row), clipped to width x height; 0 with the error set when it could not be drawn.
typedef struct TinsuSvg TinsuSvg;
TinsuSvg* TinsuSvgParse(const char* data, size_t size, int width, int height);
int TinsuSvgWidth(const TinsuSvg* svg);
int TinsuSvgHeight(const TinsuSvg* svg);
int TinsuSvgDraw(TinsuSvg* svg, unsigned char* pixels, int width, int height, int pitch);
void TinsuSvgFree(TinsuSvg* svg);

#ifdef __cplusplus
}
#endif
