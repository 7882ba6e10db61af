#pragma once
// SurfaceRows: a RowSink that is one surface in the SVG rasteriser's own layout (RGBA32), for callers that
// want the picture as a surface (the window icon, renderers that upload one).
#include "engine/render/RowSink.h"

namespace engine {

class SurfaceRows final : public RowSink {
public:
    SurfaceRows() = default;
    ~SurfaceRows() override;
    SurfaceRows(const SurfaceRows&) = delete;
    SurfaceRows& operator=(const SurfaceRows&) = delete;

    bool Begin(int w, int h) override;
    uint8_t* Row(int y) override;
    int Pitch() const override;
    bool Drawn(int first, int count) override;
    // The picture (the caller frees it), or null when none was begun.
    SDL_Surface* Take();

private:
    SDL_Surface* out_ = nullptr;
};

}  // namespace engine
