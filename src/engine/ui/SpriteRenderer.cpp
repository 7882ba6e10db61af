/*
 * Registers the sprite path, colour and size as fields and writes the path into state dumps; it
 * holds data and has no drawing code.
 */
#include "engine/ui/SpriteRenderer.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DumpWriter.h"

namespace engine {
namespace {

const bool kRegistered = RegisterComponent<SpriteRenderer>("SpriteRenderer", [](auto& t) {
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
    t.Field("size", &SpriteRenderer::size);
});

}  // namespace

void SpriteRenderer::DumpState(DumpWriter& out) const {
    out.Field("sprite", sprite);
}

}  // namespace engine
