#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/TextureCache.h"
#include "engine/scene/DumpWriter.h"
#include "engine/time/Time.h"
#include "engine/ui/UiFields.h"

namespace engine {
namespace {

const bool kRegistered = RegisterComponent<Image>("Image", [](auto& t) {
    GraphicFields(t);
    t.Field("sprite", &Image::sprite);
    t.Field("preserveAspect", &Image::preserveAspect);
    t.Field("cornerRadius", &Image::cornerRadius);
    t.Field("outlineWidth", &Image::outlineWidth);
    t.Field("outlineColor", &Image::outlineColor);
});

size_t Mix(size_t h, size_t v) {
    return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

}  // namespace

Rect Image::FitRect(const Rect& rect, Vec2 picture, bool preserveAspect) {
    if (!preserveAspect || picture.x <= 0 || picture.y <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
    float scale = std::min(rect.w / picture.x, rect.h / picture.y);
    float w = picture.x * scale, h = picture.y * scale;
    return {rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
}

void Image::Draw(const UiDrawContext& ctx) {
    exact_ = true;  // nothing drawn asks for nothing more
    if (ctx.local.w <= 0 || ctx.local.h <= 0) return;
    if (HasSprite()) {
        Rect px = Renderer::PixelBounds(ctx.local, ctx.toPixels);
        TexturePtr tex = ctx.textures.Get(sprite, std::max(px.w, px.h));
        if (!tex) return;  // logged once by the cache; a broken picture draws nothing at all
        Rect fit = FitRect(ctx.local, tex->Size(), preserveAspect);
        const Affine2D& m = ctx.toPixels;
        bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
        if (ctx.renderer.IsSoftware() && upright) {
            Vec2 size{std::round(fit.w * std::fabs(m.a)), std::round(fit.h * std::fabs(m.d))};
            exact_ = size == lastPixels_;
            lastPixels_ = size;
            if (exact_) {
                if (TexturePtr e = ctx.textures.GetExact(sprite, int(size.x), int(size.y)))
                    tex = std::move(e);
                fit = FitRect(fit, tex->Size(), preserveAspect);
            }
        }
        ctx.renderer.DrawQuad(tex.get(), fit, ctx.toPixels, ctx.color);
    } else if (cornerRadius > 0) {
        ctx.renderer.FillRoundedRect(ctx.local, cornerRadius, ctx.toPixels, ctx.color);
    } else {
        ctx.renderer.DrawQuad(nullptr, ctx.local, ctx.toPixels, ctx.color);
    }
    if (outlineWidth > 0) {
        Color c = outlineColor;
        c.a = std::clamp(c.a, 0.0f, 1.0f) * ctx.color.a;
        ctx.renderer.StrokeRoundedRect(ctx.local, cornerRadius, outlineWidth, ctx.toPixels, c);
    }
}

size_t Image::ContentHash() const {
    size_t h = std::hash<std::string>{}(sprite);
    h = Mix(h, preserveAspect);
    h = Mix(h, std::hash<float>{}(cornerRadius));
    h = Mix(h, std::hash<float>{}(outlineWidth));
    h = Mix(h, std::hash<float>{}(outlineColor.r + outlineColor.g * 3 + outlineColor.b * 7 +
                                  outlineColor.a * 13));
    if (!exact_) h = Mix(h, size_t(Time::frameCount()));
    return h;
}

void Image::DumpState(DumpWriter& out) const {
    out.Field("sprite", sprite);
}

}  // namespace engine
