#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/TextureCache.h"
#include "engine/scene/DumpWriter.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HashMix.h"
#include "engine/ui/UiFields.h"

namespace engine {
namespace {

const bool kRegistered = RegisterComponent<Image>("Image", [](auto& t) {
    GraphicFields(t);
    t.Field("sprite", &Image::sprite);
    t.Field("preserveAspect", &Image::preserveAspect);
    t.Field("fillCrop", &Image::fillCrop);
    t.Field("cornerRadius", &Image::cornerRadius);
    t.Field("outlineWidth", &Image::outlineWidth);
    t.Field("outlineColor", &Image::outlineColor);
});

// The scale the nodes from `n` up to its canvas give it (a tween popping it in, a node scaled in its
// template), as the frame applies them: the top canvas's own node does not count.
Vec2 NodesScale(const Node* n) {
    Vec2 s{1, 1}, belowCanvas{1, 1};
    for (; n; n = n->parent()) {
        if (Canvas* c = n->GetComponent<Canvas>(); c && c->enabled()) belowCanvas = s;
        Vec3 l = n->localScale();
        s = {s.x * std::fabs(l.x), s.y * std::fabs(l.y)};
    }
    return belowCanvas;
}

}  // namespace

Rect Image::FitRect(const Rect& rect, Vec2 picture, bool preserveAspect) {
    if (!preserveAspect || picture.x <= 0 || picture.y <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
    float scale = std::min(rect.w / picture.x, rect.h / picture.y);
    float w = picture.x * scale, h = picture.y * scale;
    return {rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
}

Rect Image::CropUv(const Rect& rect, Vec2 picture) {
    if (picture.x <= 0 || picture.y <= 0 || rect.w <= 0 || rect.h <= 0) return {0, 0, 1, 1};
    float scale = std::max(rect.w / picture.x, rect.h / picture.y);
    float uw = std::min(1.0f, rect.w / (picture.x * scale)),
          vh = std::min(1.0f, rect.h / (picture.y * scale));
    return {(1 - uw) * 0.5f, (1 - vh) * 0.5f, uw, vh};
}

Vec2 Image::CoverPixels(Vec2 natural, Vec2 pixels) {
    float cover = std::max(pixels.x / natural.x, pixels.y / natural.y);
    // Whole pixels that still cover it (a rect of the picture's own shape gets exactly its size: a plain
    // copy, not a scaled one).
    return {std::ceil(natural.x * cover - 0.01f), std::ceil(natural.y * cover - 0.01f)};
}

const Texture* Image::Picture(const UiDrawContext& ctx, Rect& fit, Rect& uv) {
    Chosen& c = chosen_;
    const int64_t frame = Time::frameCount();
    const bool software = ctx.renderer.IsSoftware();
    // A choice made while the picture held still stands in the next frames as long as nothing it
    // depended on changed: the choice made again would be the same one.
    if ((c.frame == frame || (c.frame >= 0 && c.still)) && c.cache == &ctx.textures &&
        c.version == ctx.textures.Version() && c.toPixels == ctx.toPixels && c.local == ctx.local &&
        c.fillCrop == fillCrop && c.preserveAspect == preserveAspect && c.software == software &&
        ctx.textures.Holds(slot_, sprite)) {
        fit = c.fit;
        uv = c.uv;
        exact_ = c.exact;
        return held_.get();
    }
    bool still = true;
    const Texture* tex = ChoosePicture(ctx, fit, uv, still);
    if (!tex) {
        c.frame = -1;
        return nullptr;
    }
    // Taken after the choice: choosing may load, rasterise or let go of rasters.
    c = Chosen{};  // what it hides is found again when asked
    c.frame = frame;
    c.cache = &ctx.textures;
    c.version = ctx.textures.Version();
    c.toPixels = ctx.toPixels;
    c.local = ctx.local;
    c.fillCrop = fillCrop;
    c.preserveAspect = preserveAspect;
    c.software = software;
    c.still = still;
    c.exact = exact_;
    c.fit = fit;
    c.uv = uv;
    return tex;
}

const Texture* Image::ChoosePicture(const UiDrawContext& ctx, Rect& fit, Rect& uv, bool& still) {
    const Affine2D& m = ctx.toPixels;
    Rect px = Renderer::PixelBounds(ctx.local, m);
    TextureCache& cache = ctx.textures;
    const TexturePtr* tex = nullptr;
    held_.reset();  // what it showed last does not keep a raster of another size alive in the cache
    exact_ = true;
    uv = {0, 0, 1, 1};
    Vec2 natural = fillCrop ? cache.NaturalSize(slot_, sprite) : Vec2{0, 0};
    if (fillCrop && (natural.x <= 0 || natural.y <= 0)) return nullptr;  // logged once by the cache
    if (fillCrop) {  // the raster is the size of the picture covering the rect, not of the rect
        Vec2 cover = CoverPixels(natural, {px.w, px.h});
        px = {px.x, px.y, cover.x, cover.y};
    }
    if (ctx.renderer.IsSoftware()) {
        bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
        Vec2 scale{std::hypot(m.a, m.b), std::hypot(m.c, m.d)};
        Vec2 extent{ctx.local.w * scale.x, ctx.local.h * scale.y};
        Vec2 box{std::round(extent.x), std::round(extent.y)};
        if (fillCrop) box = {px.w, px.h};
        int64_t frame = Time::frameCount();
        if (frame != boxFrame_) {  // decided once a frame, however often it is drawn in it
            prevExtent_ = lastExtent_;
            boxFrame_ = frame;
        }
        // Still: drawn at the very size it had the frame before (a tween that moves it less than a pixel a
        // frame still moves it), or drawn for the first time.
        still = prevExtent_.x < 0 ||
                (std::fabs(extent.x - prevExtent_.x) < 1e-3f && std::fabs(extent.y - prevExtent_.y) < 1e-3f);
        lastExtent_ = extent;
        if (box.x < 1 || box.y < 1) return nullptr;  // nothing to see
        // Squeezed along one side (a card turning, a squash): drawn from the raster of its unsqueezed
        // size, one texel a pixel along the side that holds; never rasterised at a squeezed size.
        // Turned as well (a card that tilts while it turns), it takes that raster if there is one.
        bool squeezed =
            !fillCrop && std::fabs(scale.x - scale.y) * std::max(ctx.local.w, ctx.local.h) >= 0.5f;
        if (squeezed) {
            Vec2 full = scale.x < scale.y ? Vec2{std::round(ctx.local.w * scale.y), box.y}
                                          : Vec2{box.x, std::round(ctx.local.h * scale.x)};
            tex = upright ? &cache.GetExact(slot_, sprite, ToPixel(full.x), ToPixel(full.y))
                          : &cache.FindExact(slot_, sprite, ToPixel(full.x), ToPixel(full.y));
        } else if (upright && still) {
            tex = &cache.GetExact(slot_, sprite, ToPixel(box.x), ToPixel(box.y));
        } else {
            // Growing or shrinking (a pop-in, a pulse, a window being resized), or turned (rotated): an
            // exact raster of its size if one is made (a card done turning, a card tilted at its still
            // size), else the stepped rasters; upright, it asks for one more frame, to settle at its exact
            // size once it stops.
            exact_ = !upright;
            if (!fillCrop) tex = &cache.FindExact(slot_, sprite, ToPixel(box.x), ToPixel(box.y));
            if ((!tex || !*tex) && !fillCrop && !still) tex = RestPicture(ctx, scale, upright);
        }
    }
    if (!tex || !*tex) tex = &cache.Get(slot_, sprite, std::max(px.w, px.h));
    if (!*tex) return nullptr;  // logged once by the cache
    if (fillCrop) {
        fit = ctx.local;
        uv = CropUv(ctx.local, natural);
    } else {
        fit = FitRect(ctx.local, (*tex)->Size(), preserveAspect);
    }
    held_ = *tex;
    return held_.get();
}

const TexturePtr* Image::RestPicture(const UiDrawContext& ctx, Vec2 scale, bool upright) {
    // Scaled by its nodes (a pop-in from nothing, a pulse): drawn stretched from the raster of its size
    // with those scales taken out, the size it comes to rest at, instead of a new raster for each size
    // it passes. That size is rasterised once, and only while it holds from frame to frame (a rect that
    // changes size while it scales takes the stepped rasters).
    Vec2 nodes = NodesScale(node());
    Vec2 rest{-1, -1};
    if (nodes.x > 1e-3f && nodes.y > 1e-3f &&
        (std::fabs(nodes.x - 1) > 1e-3f || std::fabs(nodes.y - 1) > 1e-3f))
        rest = {std::round(ctx.local.w * scale.x / nodes.x), std::round(ctx.local.h * scale.y / nodes.y)};
    const int64_t frame = Time::frameCount();
    if (frame != restFrame_) {  // what it had in the frame before, if it was scaled then
        prevRest_ = restFrame_ == frame - 1 ? lastRest_ : Vec2{-1, -1};
        restFrame_ = frame;
    }
    lastRest_ = rest;
    constexpr float kLargest = 2048;  // as large as a stepped raster goes
    if (rest.x < 1 || rest.y < 1 || rest.x > kLargest || rest.y > kLargest) return nullptr;
    const bool settled = prevRest_.x < 0 || (prevRest_.x == rest.x && prevRest_.y == rest.y);
    TextureCache& cache = ctx.textures;
    return upright && settled ? &cache.GetExact(slot_, sprite, ToPixel(rest.x), ToPixel(rest.y))
                              : &cache.FindExact(slot_, sprite, ToPixel(rest.x), ToPixel(rest.y));
}

void Image::Draw(const UiDrawContext& ctx) {
    if (ctx.local.w <= 0 || ctx.local.h <= 0) {
        exact_ = true;  // nothing drawn asks for nothing more
        return;
    }
    if (HasSprite()) {
        Rect fit, uv;
        const Texture* tex = Picture(ctx, fit, uv);
        if (!tex) return;  // a broken picture draws nothing at all
        ctx.renderer.DrawQuad(tex, fit, uv, ctx.toPixels, ctx.color);
    } else if (cornerRadius > 0) {
        exact_ = true;
        ctx.renderer.FillRoundedRect(ctx.local, cornerRadius, ctx.toPixels, ctx.color);
    } else {
        exact_ = true;
        ctx.renderer.DrawQuad(nullptr, ctx.local, ctx.toPixels, ctx.color);
    }
    if (outlineWidth > 0) {
        Color c = outlineColor;
        c.a = std::clamp(c.a, 0.0f, 1.0f) * ctx.color.a;
        ctx.renderer.StrokeRoundedRect(ctx.local, cornerRadius, outlineWidth, ctx.toPixels, c);
    }
}

bool Image::HidesBox(const UiDrawContext& ctx, Rect& pixels) {
    const Affine2D& m = ctx.toPixels;
    bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d < 0;
    if (!ctx.renderer.IsSoftware() || !upright || ctx.color.a < 1 || ctx.local.w <= 0 || ctx.local.h <= 0)
        return false;
    if (HasSprite()) {
        Rect fit, uv;
        const Texture* tex = Picture(ctx, fit, uv);
        if (!tex) return false;
        // What the picture hides depends only on what it chose and where: kept with the choice.
        Chosen& c = chosen_;
        if (!c.hidesKnown) {
            c.hidesKnown = true;
            c.hides = OpaqueCover(ctx, tex, fit, uv, c.hidesPixels);
        }
        pixels = c.hidesPixels;
        return c.hides;
    }
    if (cornerRadius > 0) return false;
    return WholePixels(Renderer::PixelBounds(ctx.local, m), 0, pixels);
}

bool Image::OpaqueCover(const UiDrawContext& ctx, const Texture* tex, const Rect& fit, const Rect& uv,
                        Rect& pixels) {
    Rect texels;
    if (!ctx.renderer.OpaqueBox(tex, texels)) return false;
    // The opaque texels of the part shown (all of it, unless cropped), in the rect's y-up space.
    float tw = float(tex->Width()), th = float(tex->Height());
    Rect shown{uv.x * tw, uv.y * th, uv.w * tw, uv.h * th};
    Rect t = Renderer::Intersect(texels, shown);
    if (t.w <= 0 || t.h <= 0) return false;
    float sx = fit.w / shown.w, sy = fit.h / shown.h;
    Rect covered{fit.x + (t.x - shown.x) * sx, fit.y + fit.h - (t.y - shown.y + t.h) * sy, t.w * sx,
                 t.h * sy};
    float inset = t.w < shown.w || t.h < shown.h ? 1 : 0;  // a copy's rounding
    return WholePixels(Renderer::PixelBounds(covered, ctx.toPixels), inset, pixels);
}

bool Image::WholePixels(const Rect& b, float inset, Rect& pixels) {
    // Whole pixels only: those a copy or a stretch of it surely writes.
    float x0 = std::ceil(b.x) + inset, y0 = std::ceil(b.y) + inset;
    pixels = {x0, y0, std::floor(b.x + b.w) - inset - x0, std::floor(b.y + b.h) - inset - y0};
    return pixels.w > 0 && pixels.h > 0;
}

namespace {

// A plain rounded shape drawn upright on whole pixels (what the software renderer does with it): its
// pixel box, rounded as the renderer rounds it, and the scale its corners are drawn at.
bool SnappedShape(const Image& image, const Affine2D& m, const Rect& r, int box[4], float& scale) {
    if (image.HasSprite() || image.cornerRadius <= 0 || r.w <= 0 || r.h <= 0) return false;
    const bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d < 0;
    if (!upright) return false;
    const Vec2 topLeft = m.Apply({r.x, r.y + r.h});
    box[0] = ToPixel(std::round(topLeft.x));
    box[1] = ToPixel(std::round(topLeft.y));
    box[2] = ToPixel(std::round(topLeft.x + r.w * m.a));
    box[3] = ToPixel(std::round(topLeft.y - r.h * m.d));
    scale = std::min(m.a, -m.d);
    return true;
}

}  // namespace

bool Image::SnappedPlacement(const Affine2D& m, const Rect& local, size_t& hash) const {
    int box[4];
    float scale = 0;
    if (!SnappedShape(*this, m, local, box, scale)) return false;
    hash = HashMix(HashMix(HashMix(HashMix(size_t(box[0]), size_t(box[1])), size_t(box[2])), size_t(box[3])),
                   HashBits(scale));
    return true;
}

Rect Image::DrawnBounds(const UiDrawContext& ctx) {
    int box[4];
    float scale = 0;
    if (!SnappedShape(*this, ctx.toPixels, ctx.local, box, scale)) return Graphic::DrawnBounds(ctx);
    return {float(box[0]), float(box[1]), float(box[2] - box[0]), float(box[3] - box[1])};
}

size_t Image::ContentHash() const {
    size_t h = spriteHash_.Of(sprite);
    h = HashMix(h, size_t(preserveAspect) | size_t(fillCrop) << 1);
    h = HashMix(h, HashPair(cornerRadius, outlineWidth));
    h = HashMix(HashMix(h, HashPair(outlineColor.r, outlineColor.g)),
                HashPair(outlineColor.b, outlineColor.a));
    return h;
}

void Image::DumpState(DumpWriter& out) const {
    out.Field("sprite", sprite);
}

}  // namespace engine
