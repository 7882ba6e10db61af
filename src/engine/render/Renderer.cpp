/*
 * Keeps the clip stack, the rect arithmetic and the default way to make a texture from rows.
 * PushClip and PopClip hand each new top of the stack to the backend's ApplyClip, so a backend
 * need not intersect clips itself.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/SurfaceRows.h"

namespace engine {

TexturePtr Renderer::CreateTextureFromRows(const std::function<bool(RowSink&)>& draw) {
    SurfaceRows rows;
    if (!draw(rows)) return nullptr;
    // CreateTexture leaves the surface with its caller, so it is freed here whether or not the
    // upload worked.
    SDL_Surface* s = rows.Take();
    TexturePtr t = CreateTexture(s);
    if (s) SDL_FreeSurface(s);
    return t;
}

void Renderer::PushClip(const Rect& pixels) {
    Rect r = clips_.empty() ? pixels : Intersect(clips_.back(), pixels);
    clips_.push_back(r);
    ApplyClip(&clips_.back());
}

void Renderer::PopClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    ApplyClip(clips_.empty() ? nullptr : &clips_.back());
}

Rect Renderer::PixelBounds(const Rect& local, const Affine2D& m) {
    Vec2 p[4] = {m.Apply({local.x, local.y}), m.Apply({local.x + local.w, local.y}),
                 m.Apply({local.x, local.y + local.h}), m.Apply({local.x + local.w, local.y + local.h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Renderer::Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rects that do not meet give size 0, never a negative one: spans 0..10 and 20..30 give x0 =
    // 20, x1 = 10, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine
