/*
 * Default answers for a graphic that fills its rect: hit inside it, drawn within its bounds,
 * hiding nothing.
 */
#include "engine/ui/Graphic.h"

namespace engine {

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
