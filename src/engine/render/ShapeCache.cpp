#include "engine/render/ShapeCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr int kMaxSide = 2048;

uint8_t Channel(float v) {
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

size_t ShapeCache::KeyHash::operator()(const Key& k) const {
    size_t h = size_t(k.w) * 73856093u ^ size_t(k.h) * 19349663u ^ size_t(k.radius4) * 83492791u;
    return h ^ (size_t(k.thickness4) << 20) ^ (size_t(k.rgba) * 2654435761u);
}

float ShapeCache::Coverage(float px, float py, float w, float h, float radius, float inset) {
    float hw = w * 0.5f - inset, hh = h * 0.5f - inset;
    if (hw <= 0 || hh <= 0) return 0;
    float r = std::clamp(radius - inset, 0.0f, std::min(hw, hh));
    // Signed distance from the rounded rect's edge (negative inside), measured from its centre.
    float qx = std::fabs(px - w * 0.5f) - (hw - r), qy = std::fabs(py - h * 0.5f) - (hh - r);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    float d = outside + std::min(std::max(qx, qy), 0.0f) - r;
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

TexturePtr ShapeCache::Get(int w, int h, float radius, float thickness, Color color) {
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return nullptr;
    uint8_t r8 = Channel(color.r), g8 = Channel(color.g), b8 = Channel(color.b), a8 = Channel(color.a);
    Key key{w, h, int(std::lround(radius * 4)), int(std::lround(std::max(0.0f, thickness) * 4)),
            uint32_t(r8) << 24 | uint32_t(g8) << 16 | uint32_t(b8) << 8 | a8};
    ++asks_;
    const int64_t frame = Time::frameCount();
    if (auto it = shapes_.find(key); it != shapes_.end()) {
        it->second.used = asks_;
        it->second.frame = frame;
        return it->second.texture;
    }

    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    float fw = float(w), fh = float(h), t = std::max(0.0f, thickness);
    auto texel = [&](int x, int y) {
        float px = float(x) + 0.5f, py = float(y) + 0.5f;
        float cover = Coverage(px, py, fw, fh, radius, 0);
        if (t > 0 && cover > 0) cover *= 1.0f - Coverage(px, py, fw, fh, radius, t);
        Uint8 a = Uint8(std::lround(cover * a8));
        return Uint32(a) << 24 | Uint32(r8) << 16 | Uint32(g8) << 8 | b8;
    };
    // Only the columns near the sides have corners and edges: further in than the radius and the outline
    // (and two more), a row's coverage depends on the row alone, so its middle is one value, found once.
    const int side = std::min(w, int(std::ceil(std::clamp(std::max(radius, t), 0.0f, float(w)))) + 2);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < side; ++x) row[x] = texel(x, y);
        for (int x = std::max(side, w - side); x < w; ++x) row[x] = texel(x, y);
        if (w - side > side) std::fill(row + side, row + (w - side), texel(side, y));
    }
    TexturePtr tex = renderer_->CreateFlatTexture(s);
    SDL_FreeSurface(s);
    if (!tex) return nullptr;
    size_t bytes = tex->Bytes();
    // Room for it: the shapes asked for longest ago go (one larger than the whole budget is kept alone),
    // but not those this frame draws: letting them go would make every frame rasterise them again.
    while (bytes_ + bytes > kMaxBytes) {
        auto oldest = shapes_.end();
        for (auto it = shapes_.begin(); it != shapes_.end(); ++it)
            if (it->second.frame != frame &&
                (oldest == shapes_.end() || it->second.used < oldest->second.used))
                oldest = it;
        if (oldest == shapes_.end()) break;
        bytes_ -= oldest->second.bytes;
        shapes_.erase(oldest);
    }
    shapes_.emplace(key, Shape{tex, bytes, asks_, frame});
    bytes_ += bytes;
    return tex;
}

}  // namespace engine
