/*
 * Draws a texture as one quad over the node's rect, tinted by the draw colour, and hashes the
 * texture's address together with the uvRect; a rect without width or height draws nothing.
 */
#include "engine/ui/RawImage.h"

#include <functional>

#include "engine/ui/UiFields.h"

namespace engine {
namespace {

const bool kRegistered = RegisterComponent<RawImage>("RawImage", [](auto& t) { GraphicFields(t); });

}  // namespace

void RawImage::Draw(const UiDrawContext& ctx) {
    if (ctx.local.w <= 0 || ctx.local.h <= 0) return;
    ctx.renderer.DrawQuad(texture_.get(), ctx.local, uvRect, ctx.toPixels, ctx.color);
}

size_t RawImage::ContentHash() const {
    size_t h = std::hash<const void*>{}(texture_.get());
    return h ^ (std::hash<float>{}(uvRect.x + uvRect.y * 3 + uvRect.w * 7 + uvRect.h * 13) << 1);
}

}  // namespace engine
