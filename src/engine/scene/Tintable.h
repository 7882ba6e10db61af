#pragma once
// Tintable: a component whose drawing has a colour (with alpha) that others may change. The UI toolkit's
// graphics (images, labels, raw images) implement it; colour and alpha tweens drive it without knowing
// which kind of graphic they move.
#include "engine/scene/Math.h"

namespace engine {

class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color GetTint() const = 0;
    virtual void SetTint(Color color) = 0;
};

}  // namespace engine
