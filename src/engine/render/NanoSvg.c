/* The nanosvg parser and rasteriser, built as SDL2_image 2.6 builds them (IMG_svg.c): SDL's C library in
 * place of the C runtime's, so numbers are read and rounded the same way and the pixels match. */
#include "engine/render/NanoSvg.h"

#include <SDL.h>
#include <float.h>

#define free SDL_free
#define malloc SDL_malloc
#undef memcpy
#define memcpy SDL_memcpy
#undef memset
#define memset SDL_memset
#define qsort SDL_qsort
#define realloc SDL_realloc
#define sscanf SDL_sscanf
#undef strchr
#define strchr SDL_strchr
#undef strcmp
#define strcmp SDL_strcmp
#undef strncmp
#define strncmp SDL_strncmp
#undef strncpy
#define strncpy SDL_strlcpy
#define strlen SDL_strlen
#define strstr SDL_strstr
#define strtol SDL_strtol
#define strtoll SDL_strtoll

#define acosf SDL_acosf
#define atan2f SDL_atan2f
#define cosf SDL_cosf
#define ceilf SDL_ceilf
#define fabs SDL_fabs
#define fabsf SDL_fabsf
#define floorf SDL_floorf
#define fmodf SDL_fmodf
#define pow SDL_pow
#define sinf SDL_sinf
#define sqrt SDL_sqrt
#define sqrtf SDL_sqrtf
#define tanf SDL_tanf
#define roundf SDL_roundf
#undef HAVE_STDIO_H

#define NSVG_EXPORT static
#define NANOSVG_IMPLEMENTATION
#include "nanosvg.h"
#define NANOSVGRAST_IMPLEMENTATION
#include "nanosvgrast.h"

struct TinsuSvg {
    NSVGimage* image;
    float scale;
    int width, height;
};

TinsuSvg* TinsuSvgParse(const char* data, size_t size, int width, int height) {
    /* The parser writes into its text, which must end in a zero. */
    char* text = (char*)SDL_malloc(size + 1);
    if (!text) {
        SDL_OutOfMemory();
        return NULL;
    }
    SDL_memcpy(text, data, size);
    text[size] = '\0';
    /* Pixels at 96 DPI, as SDL2_image reads them. */
    NSVGimage* image = nsvgParse(text, "px", 96.0f);
    SDL_free(text);
    if (!image || image->width <= 0.0f || image->height <= 0.0f) {
        if (image) nsvgDelete(image);
        SDL_SetError("Couldn't parse SVG image");
        return NULL;
    }
    float scale = 1.0f;
    if (width > 0 && height > 0) {
        float sx = (float)width / image->width;
        float sy = (float)height / image->height;
        scale = SDL_min(sx, sy);
    } else if (width > 0) {
        scale = (float)width / image->width;
    } else if (height > 0) {
        scale = (float)height / image->height;
    }
    /* A size that is not a number (a view box of infinities) or beyond any picture is refused before it
     * is turned into an int. */
    float fw = SDL_ceilf(image->width * scale), fh = SDL_ceilf(image->height * scale);
    if (!(fw >= 0.0f && fh >= 0.0f && fw <= 65536.0f && fh <= 65536.0f)) {
        nsvgDelete(image);
        SDL_SetError("SVG image has no usable size");
        return NULL;
    }
    TinsuSvg* svg = (TinsuSvg*)SDL_malloc(sizeof(TinsuSvg));
    if (!svg) {
        nsvgDelete(image);
        SDL_OutOfMemory();
        return NULL;
    }
    svg->image = image;
    svg->scale = scale;
    svg->width = (int)fw;
    svg->height = (int)fh;
    return svg;
}

int TinsuSvgWidth(const TinsuSvg* svg) {
    return svg->width;
}

int TinsuSvgHeight(const TinsuSvg* svg) {
    return svg->height;
}

int TinsuSvgDraw(TinsuSvg* svg, unsigned char* pixels, int width, int height, int pitch) {
    if (width <= 0 || height <= 0) return 1;
    NSVGrasterizer* rasterizer = nsvgCreateRasterizer();
    if (!rasterizer) {
        SDL_SetError("Couldn't create SVG rasterizer");
        return 0;
    }
    /* Shapes wholly outside the pixels drawn add nothing to them and are left out of this draw (a band of
     * a large picture has its own thread, and most of the picture's shapes lie in other bands). The margin
     * takes in a stroke's width, with its mitres, and the anti-aliased edge. */
    const unsigned char kLeftOut = 0x80;
    for (NSVGshape* shape = svg->image->shapes; shape; shape = shape->next) {
        if (!(shape->flags & NSVG_FLAGS_VISIBLE)) continue;
        float margin = 2.0f;
        if (shape->stroke.type != NSVG_PAINT_NONE)
            margin += shape->strokeWidth * SDL_max(shape->miterLimit, 1.0f) * svg->scale;
        float x0 = shape->bounds[0] * svg->scale, y0 = shape->bounds[1] * svg->scale;
        float x1 = shape->bounds[2] * svg->scale, y1 = shape->bounds[3] * svg->scale;
        if (y1 + margin < 0.0f || y0 - margin > (float)height || x1 + margin < 0.0f ||
            x0 - margin > (float)width)
            shape->flags = (unsigned char)((shape->flags & ~NSVG_FLAGS_VISIBLE) | kLeftOut);
    }
    nsvgRasterize(rasterizer, svg->image, 0.0f, 0.0f, svg->scale, pixels, width, height, pitch);
    for (NSVGshape* shape = svg->image->shapes; shape; shape = shape->next)
        if (shape->flags & kLeftOut)
            shape->flags = (unsigned char)((shape->flags & ~kLeftOut) | NSVG_FLAGS_VISIBLE);
    nsvgDeleteRasterizer(rasterizer);
    return 1;
}

void TinsuSvgFree(TinsuSvg* svg) {
    if (!svg) return;
    nsvgDelete(svg->image);
    SDL_free(svg);
}

SDL_Surface* TinsuNanoSvgRasterise(const char* data, size_t size, int width, int height) {
    TinsuSvg* svg = TinsuSvgParse(data, size, width, height);
    if (!svg) return NULL;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, svg->width, svg->height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface &&
        !TinsuSvgDraw(svg, (unsigned char*)surface->pixels, surface->w, surface->h, surface->pitch)) {
        SDL_FreeSurface(surface);
        surface = NULL;
    }
    TinsuSvgFree(svg);
    return surface;
}
