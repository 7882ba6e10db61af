#pragma once
// What a component is to the UI's walk (Component::kindTag): set by the constructors of Graphic, RectMask2D,
// Canvas and CanvasScaler, so the walk over every component of the UI in every frame, and the look for a
// root canvas's scaler several times a frame, need no dynamic_cast.
#include <cstdint>

namespace engine {

enum class UiKind : uint8_t { Other = 0, Graphic, Mask, Canvas, Scaler };

}  // namespace engine
