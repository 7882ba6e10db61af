#pragma once
// A picture uploaded to the renderer. Textures are shared (`TexturePtr`): the texture cache, a label's
// rendered text and a widget may all hold the same one; it is freed when the last holder lets go.
// A texture never outlives its renderer in a useful way: when the renderer goes, its textures turn empty
// (drawing an empty texture draws nothing), so a late holder is harmless.
#include <cstddef>
#include <memory>

#include "engine/scene/Math.h"

namespace engine {

class Texture {
public:
    Texture(int width, int height) : width_(width), height_(height) {}
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vec2 Size() const { return {float(width_), float(height_)}; }
    // The memory its texels take (renderers that keep them in another form say so).
    virtual size_t Bytes() const { return size_t(width_) * size_t(height_) * 4; }

private:
    int width_ = 0;
    int height_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
