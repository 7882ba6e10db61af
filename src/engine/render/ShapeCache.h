#pragma once
// ShapeCache: rounded rectangles (filled, or outlined inside their edge) rasterised once into textures,
// with smooth edges and their colour baked in, for renderers that copy textures far faster than they
// rasterise triangles (the software renderer). Keyed by pixel size, radius, thickness and colour; when it
// holds too many, it starts over. Main thread only; it must not outlive its renderer.
#include <cstdint>
#include <unordered_map>

#include "engine/render/Texture.h"
#include "engine/scene/Math.h"

namespace engine {

class Renderer;

class ShapeCache {
public:
    explicit ShapeCache(Renderer& renderer) : renderer_(&renderer) {}

    // A w x h pixel texture of a rounded rect with corner `radius` (pixels); `thickness` > 0 makes it an
    // outline that wide. None for sizes it does not take (empty, or over 2048 a side).
    TexturePtr Get(int w, int h, float radius, float thickness, Color color);
    size_t Size() const { return shapes_.size(); }

    // Coverage (0..1) of the pixel whose centre is at (px, py) by a rounded rect of w x h with `radius`,
    // inset by `inset` on every side.
    static float Coverage(float px, float py, float w, float h, float radius, float inset);

private:
    struct Key {
        int w, h, radius4, thickness4;
        uint32_t rgba;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };

    Renderer* renderer_;
    std::unordered_map<Key, TexturePtr, KeyHash> shapes_;
};

}  // namespace engine
