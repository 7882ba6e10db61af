#pragma once
// SpriteRenderer: a node's picture outside the UI, by resource path. Frame templates of the sprite
// animations carry one ("Sprite/12/003" holds the sprite of frame 3); the UI does not draw it.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    std::string sprite;  // resource path of the picture; empty: none
    Color color = Color::White();
    // The picture's own size in design units, for code that shows it in an Image (ZelLanguageImage);
    // zero: not given, the Image keeps its size.
    Vec2 size{0, 0};

    void DumpState(DumpWriter& out) const override;
};

}  // namespace engine
