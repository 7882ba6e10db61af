#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {
namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

Color Graphic::EffectiveColor() const {
    Color c = color * stateTint_;
    return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a) * Clamp01(widgetAlpha_)};
}

bool Graphic::HitTest(Vec2 local, const Rect& rect) const {
    return rect.Contains(local);
}

Rect Graphic::DrawnBounds(const UiDrawContext& ctx) {
    return Renderer::PixelBounds(ctx.local, ctx.toPixels);
}

bool Graphic::HidesBox(const UiDrawContext&, Rect&) {
    return false;
}

}  // namespace engine
