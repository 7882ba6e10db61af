/*
 * Copies rows from a surface of any pixel layout into a sink, converting them to RGBA bytes first
 * when needed, then reports them through Drawn.
 */
#include "engine/render/RowSink.h"

#include <SDL.h>

#include <cstring>

namespace engine {

bool RowSink::CopyRows(int first, int count, SDL_Surface* band) {
    if (!band || first < 0 || count < 0 || first + count > height_ || band->w < width_ || band->h < count)
        return false;
    SDL_Surface* from = band->format->format == SDL_PIXELFORMAT_RGBA32
                            ? band
                            : SDL_ConvertSurfaceFormat(band, SDL_PIXELFORMAT_RGBA32, 0);
    if (!from) return false;
    bool locked = SDL_MUSTLOCK(from) && SDL_LockSurface(from) == 0;
    // Row by row, because the two pitches may differ; columns of the band beyond the picture's
    // width are left out.
    for (int y = 0; y < count; ++y)
        std::memcpy(Row(first + y), static_cast<const Uint8*>(from->pixels) + size_t(y) * from->pitch,
                    size_t(width_) * 4);
    if (locked) SDL_UnlockSurface(from);
    if (from != band) SDL_FreeSurface(from);
    return Drawn(first, count);
}

}  // namespace engine
