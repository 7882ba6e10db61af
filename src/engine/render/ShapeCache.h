#pragma once
// ShapeCache: rounded rectangles (filled, or outlined inside their edge) rasterised once into textures,
// with smooth edges and their colour baked in, for renderers that copy textures far faster than they
// rasterise triangles (the software renderer). Keyed by pixel size, radius, thickness and colour. A card
// turning asks for a shape at every width it passes through: the cache keeps at most `kMaxBytes` (what
// its textures keep) and lets go of the shapes asked for longest ago, but never of one asked for in the
// current frame (`Time::frameCount`): a frame whose shapes add up to more than the budget (a message box over
// the menu, a large window) keeps them all until it is drawn, instead of rasterising them again every frame.
// Main thread only; it must not outlive its renderer.
#include <cstdint>
#include <unordered_map>

#include "engine/render/Texture.h"
#include "engine/scene/Math.h"

namespace engine {

class Renderer;

class ShapeCache {
public:
    static constexpr size_t kMaxBytes = size_t(1) << 20;

    explicit ShapeCache(Renderer& renderer) : renderer_(&renderer) {}

    // A w x h pixel texture of a rounded rect with corner `radius` (pixels); `thickness` > 0 makes it an
    // outline that wide. None for sizes it does not take (empty, or over 2048 a side).
    TexturePtr Get(int w, int h, float radius, float thickness, Color color);
    size_t Size() const { return shapes_.size(); }
    // What the shapes held keep, in bytes (as their textures count it: the software renderer keeps runs).
    size_t Bytes() const { return bytes_; }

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

    struct Shape {
        TexturePtr texture;
        size_t bytes = 0;
        uint64_t used = 0;  // when it was last asked for (a count of asks)
        int64_t frame = 0;  // the frame it was last asked for in
    };

    Renderer* renderer_;
    std::unordered_map<Key, Shape, KeyHash> shapes_;
    size_t bytes_ = 0;
    uint64_t asks_ = 0;
};

}  // namespace engine
