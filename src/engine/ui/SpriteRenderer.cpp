#include "engine/ui/SpriteRenderer.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {
const bool kRegistered = RegisterComponent<SpriteRenderer>("SpriteRenderer", [](auto& t) {
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("size", &SpriteRenderer::size);
});
}  // namespace
}  // namespace engine
