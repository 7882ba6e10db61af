#pragma once
// RectMask2D: clips everything below its node to its rect (axis-aligned on screen). Clipped parts are
// neither drawn nor hit by the pointer. A scroll view's viewport carries one (ScrollRect adds it when the
// template did not).
#include "engine/scene/Component.h"
#include "engine/ui/UiKind.h"

namespace engine {

class RectMask2D : public Component {
public:
    RectMask2D() { SetKindTag(uint8_t(UiKind::Mask)); }
};

}  // namespace engine
