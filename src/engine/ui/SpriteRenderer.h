#pragma once
// SpriteRenderer: a picture with its own size, as an object template carries it: `sprite` is the picture's
// resource path and `size` its size in design units. Code that swaps pictures by template (ZelLanguageImage
// picks a picture per language this way) reads both; the UI itself draws pictures with Image, and nothing
// draws a SpriteRenderer.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    std::string sprite;
    Vec2 size{0, 0};
};

}  // namespace engine
