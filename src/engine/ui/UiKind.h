#pragma once
// What a component is to the UI's walk (Component::kindTag): set by the constructors of Graphic, RectMask2D
// and Canvas, so the walk over every component of the UI in every frame needs no dynamic_cast.
#include <cstdint>

namespace engine {

enum class UiKind : uint8_t { Other = 0, Graphic, Mask, Canvas };

}  // namespace engine
