/*
 * Holds the drawn picture in one SDL surface: Begin allocates it, writers fill rows through Row
 * and Pitch, and Take hands it over, leaving the destructor nothing to free.
 */
#include "engine/render/SurfaceRows.h"

#include <SDL.h>

#include <cstring>

namespace engine {

SurfaceRows::~SurfaceRows() {
    if (out_) SDL_FreeSurface(out_);
}

bool SurfaceRows::Begin(int w, int h) {
    // A repeated Begin drops the earlier picture, so row pointers into it die here.
    if (out_) SDL_FreeSurface(out_);
    out_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    width_ = out_ ? w : 0;
    height_ = out_ ? h : 0;
    return out_ != nullptr;
}

uint8_t* SurfaceRows::Row(int y) {
    return static_cast<uint8_t*>(out_->pixels) + size_t(y) * out_->pitch;
}

int SurfaceRows::Pitch() const {
    return out_ ? out_->pitch : 0;
}

bool SurfaceRows::Drawn(int first, int count) {
    return out_ && first >= 0 && count >= 0 && first + count <= out_->h;
}

SDL_Surface* SurfaceRows::Take() {
    SDL_Surface* s = out_;
    out_ = nullptr;
    width_ = height_ = 0;
    return s;
}

}  // namespace engine
