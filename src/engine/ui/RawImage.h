#pragma once
// RawImage: draws a texture the code hands it (an icon downloaded at run time), over the node's rect,
// tinted by its colour. `uvRect` picks the part of the texture (0..1, v down from the top). Without a
// texture it fills its rect with its colour.
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    Rect uvRect{0, 0, 1, 1};

    const TexturePtr& texture() const { return texture_; }
    void SetTexture(TexturePtr texture) { texture_ = std::move(texture); }

    void Draw(const UiDrawContext& ctx) override;
    size_t ContentHash() const override;

private:
    TexturePtr texture_;
};

}  // namespace engine
