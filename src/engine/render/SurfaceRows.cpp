#include "engine/render/SurfaceRows.h"

#include <SDL.h>

#include <cstring>

namespace engine {

SurfaceRows::~SurfaceRows() {
    if (out_) SDL_FreeSurface(out_);
}

bool SurfaceRows::Begin(int w, int h) {
    if (out_) SDL_FreeSurface(out_);
    out_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    return out_ != nullptr;
}

bool SurfaceRows::Rows(int first, int count, SDL_Surface* band) {
    if (!out_ || !band || first < 0 || count < 0 || first + count > out_->h || band->w < out_->w ||
        band->h < count)
        return false;
    SDL_Surface* from = band->format->format == SDL_PIXELFORMAT_RGBA32
                            ? band
                            : SDL_ConvertSurfaceFormat(band, SDL_PIXELFORMAT_RGBA32, 0);
    if (!from) return false;
    for (int y = 0; y < count; ++y)
        std::memcpy(static_cast<Uint8*>(out_->pixels) + size_t(first + y) * out_->pitch,
                    static_cast<const Uint8*>(from->pixels) + size_t(y) * from->pitch, size_t(out_->w) * 4);
    if (from != band) SDL_FreeSurface(from);
    return true;
}

SDL_Surface* SurfaceRows::Take() {
    SDL_Surface* s = out_;
    out_ = nullptr;
    return s;
}

}  // namespace engine
