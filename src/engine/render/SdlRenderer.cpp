/*
 * Draws through an SDL_Renderer. Upright quads go to SDL's rectangle calls, and those that are
 * rotated, skewed or flipped become triangles for SDL_RenderGeometry. Rounded shapes are triangles
 * too, unless the renderer is a software one and shapes_ can supply a ready texture. The renderer
 * and its textures know each other through live_ and the texture's owner pointer, so either may be
 * destroyed first. Draw calls set the colours they need each time, while the draw blend mode is
 * kept at blend between calls.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/PngFile.h"

namespace engine {

// Enters itself in the owner's live_ set when made and leaves it when destroyed, so the renderer
// can reach the textures still held elsewhere when it goes first.
class SdlRenderer::SdlTexture final : public Texture {
public:
    SdlTexture(SdlRenderer* owner, SDL_Texture* tex, int w, int h) : Texture(w, h), owner_(owner), tex_(tex) {
        owner_->live_.insert(this);
    }
    ~SdlTexture() override {
        // Null after Orphan: the renderer is gone by then and its set must not be touched.
        if (owner_) owner_->live_.erase(this);
        if (tex_) SDL_DestroyTexture(tex_);
    }
    // The renderer is going away: its SDL textures die with it.
    void Orphan() {
        if (tex_) SDL_DestroyTexture(tex_);
        // Both pointers are cleared so that the destructor does not destroy the SDL texture again,
        // and so that Native() returns null, which the draw calls check.
        tex_ = nullptr;
        owner_ = nullptr;
    }
    SDL_Texture* Native() const { return tex_; }

private:
    SdlRenderer* owner_;
    SDL_Texture* tex_;
};

namespace {

SDL_Color ToSdl(Color c) {
    // Adding 0.5 before the cut to an integer rounds to the nearest step: 0.5 gives 127.5 + 0.5 =
    // 128. The clamp keeps values outside 0..1 from wrapping round in a Uint8.
    auto ch = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

SDL_Vertex Vertex(const Affine2D& m, Vec2 p, SDL_Color c, float u = 0, float v = 0) {
    Vec2 q = m.Apply(p);
    return SDL_Vertex{{q.x, q.y}, c, {u, v}};
}

// Outline of a rounded rect, counter-clockwise in local y-up space, `inset` units inside its edge.
void RoundedOutline(const Rect& r, float radius, float inset, std::vector<Vec2>& out) {
    Rect in{r.x + inset, r.y + inset, r.w - 2 * inset, r.h - 2 * inset};
    // The radius shrinks with the inset, so both outlines of a border turn about the same centres:
    // radius 10 with inset 2 gives 8. It is at most half the shorter side, so that the corner arcs
    // do not overlap, and 0 once the inset reaches the radius.
    float rad = std::clamp(radius - inset, 0.0f, std::min(in.w, in.h) * 0.5f);
    constexpr int kSteps = 6;
    const Vec2 centres[4] = {{in.x + in.w - rad, in.y + rad},
                             {in.x + in.w - rad, in.y + in.h - rad},
                             {in.x + rad, in.y + in.h - rad},
                             {in.x + rad, in.y + rad}};
    const float starts[4] = {-90, 0, 90, 180};
    out.clear();
    for (int c = 0; c < 4; ++c) {
        // Seven points a corner make 28 in all; without a radius one point a corner is enough, 4
        // in all. StrokeRoundedRect compares these counts.
        for (int i = 0; i <= kSteps; ++i) {
            float a = (starts[c] + 90.0f * i / kSteps) * 3.14159265f / 180.0f;
            out.push_back({centres[c].x + rad * std::cos(a), centres[c].y + rad * std::sin(a)});
            if (rad <= 0) break;
        }
    }
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    // Without a renderer the object stays usable but inert: OutputSize is 0 x 0, CreateTexture
    // returns none and the draw calls return at once.
    if (!renderer_) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software_) shapes_ = std::make_unique<ShapeCache>(*this);
}

SdlRenderer::~SdlRenderer() {
    // Reset before the walk below, because a texture that dies with the cache erases itself from
    // live_. Orphan does not change the set, so the walk stays valid.
    shapes_.reset();
    for (SdlTexture* t : live_) t->Orphan();
    live_.clear();
}

Vec2 SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {float(w), float(h)};
}

TexturePtr SdlRenderer::CreateTexture(SDL_Surface* surface) {
    if (!renderer_ || !surface) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!tex) {
        Log::Error(std::string("texture upload failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(this, tex, surface->w, surface->h);
}

void SdlRenderer::Clear(Color color) {
    if (!renderer_) return;
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::DrawQuad(const Texture* texture, const Rect& r, const Rect& uv, const Affine2D& m,
                           Color tint) {
    if (!renderer_ || tint.a <= 0.0f) return;
    SDL_Texture* native = nullptr;
    if (texture) {
        // The cast is unchecked: the texture must have been made by this class.
        native = static_cast<const SdlTexture*>(texture)->Native();
        // An orphaned texture draws nothing. Going on with a null `native` would fill the rect
        // with the tint, as for a quad without a texture.
        if (!native) return;
    }
    if (DrawUpright(texture, native, r, uv, m, tint)) return;
    SDL_Color c = ToSdl(tint);
    float u0 = uv.x, u1 = uv.x + uv.w, v0 = uv.y, v1 = uv.y + uv.h;
    // y-up local space: the rect's top edge (y + h) takes the texture's top row (v0).
    SDL_Vertex v[4] = {Vertex(m, {r.x, r.y + r.h}, c, u0, v0), Vertex(m, {r.x + r.w, r.y + r.h}, c, u1, v0),
                       Vertex(m, {r.x + r.w, r.y}, c, u1, v1), Vertex(m, {r.x, r.y}, c, u0, v1)};
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, native, v, 4, kIndices, 6);
}

// True means the quad is dealt with, also when it has no area; false asks the caller to draw it as
// triangles.
bool SdlRenderer::DrawUpright(const Texture* texture, SDL_Texture* native, const Rect& r, const Rect& uv,
                              const Affine2D& m, Color tint) {
    SDL_Color c = ToSdl(tint);
    // Unrotated quads take SDL's rectangle paths, which the software renderer blits far faster than it
    // rasterises triangles (a full-screen background alone costs milliseconds as geometry).
    if (std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f || m.a <= 0 || m.d >= 0) return false;
    // m.d is negative here, since local y points up and pixel y down. The pixel height is
    // therefore -r.h * m.d: height 50 with d = -2 gives 100.
    Vec2 topLeft = m.Apply({r.x, r.y + r.h});
    SDL_FRect dst{topLeft.x, topLeft.y, r.w * m.a, -r.h * m.d};
    if (dst.w <= 0 || dst.h <= 0) return true;
    if (!native) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        // An opaque fill needs no blending. The mode is put back straight after, because
        // translucent fills count on it.
        if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(renderer_, &dst);
        if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return true;
    }
    float tw = float(texture->Width()), th = float(texture->Height());
    // The part of the texture is rounded to whole texels: uv.w = 0.25 of 100 texels is 25, while
    // 0.004 is 0.4 and rounds to 0, which is turned away below.
    SDL_Rect src{ToPixel(std::round(uv.x * tw)), ToPixel(std::round(uv.y * th)), ToPixel(std::round(uv.w * tw)),
                 ToPixel(std::round(uv.h * th))};
    if (src.w <= 0 || src.h <= 0) return false;  // a sub-texel part: let the geometry path sample it
    // These settings stay on the SDL texture from one draw to the next, so they are set even for a
    // plain white tint.
    SDL_SetTextureColorMod(native, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(native, c.a);
    // Within half a pixel of the texture's own size: draw it one texel a pixel on whole pixels, which
    // blits straight across instead of going through a scaled copy.
    if (std::fabs(dst.w - float(src.w)) < 0.5f && std::fabs(dst.h - float(src.h)) < 0.5f) {
        SDL_Rect whole{ToPixel(std::round(dst.x)), ToPixel(std::round(dst.y)), src.w, src.h};
        SDL_RenderCopy(renderer_, native, &src, &whole);
        return true;
    }
    SDL_RenderCopyF(renderer_, native, &src, &dst);
    return true;
}

// Draws the shape as one texture from shapes_; a thickness of 0 asks for a filled shape. False
// sends the caller on to triangles.
bool SdlRenderer::DrawShape(const Rect& r, float radius, float thickness, const Affine2D& m, Color color) {
    if (!shapes_ || std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f || m.a <= 0 || m.d >= 0) return false;
    Vec2 topLeft = m.Apply({r.x, r.y + r.h});
    int x0 = ToPixel(std::round(topLeft.x)), y0 = ToPixel(std::round(topLeft.y));
    // The far edges are rounded themselves, not the size, so that neighbours still meet: left 10.4
    // and width 5.3 cover 10 to 16, and a rect starting at 15.7 starts at 16 too.
    int x1 = ToPixel(std::round(topLeft.x + r.w * m.a)), y1 = ToPixel(std::round(topLeft.y - r.h * m.d));
    // A single scale keeps the corners circular under uneven scaling: with 2 across and 3 down, a
    // radius of 8 becomes 16 pixels.
    float scale = std::min(m.a, -m.d);
    TexturePtr tex = shapes_->Get(x1 - x0, y1 - y0, radius * scale, thickness * scale, color);
    if (!tex) return x1 - x0 <= 0 || y1 - y0 <= 0;  // nothing to draw, or too large: triangles then
    SDL_Texture* native = static_cast<const SdlTexture*>(tex.get())->Native();
    if (!native) return false;
    // The colour was already given to Get, so the texture is drawn with neutral settings, undoing
    // any left from an earlier draw.
    SDL_SetTextureColorMod(native, 255, 255, 255);
    SDL_SetTextureAlphaMod(native, 255);
    SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderCopy(renderer_, native, nullptr, &dst);
    return true;
}

void SdlRenderer::FillRoundedRect(const Rect& local, float radius, const Affine2D& m, Color color) {
    if (!renderer_ || color.a <= 0.0f) return;
    if (radius <= 0.0f) return DrawQuad(nullptr, local, m, color);
    if (DrawShape(local, radius, 0, m, color)) return;
    // Kept between calls so that their memory is reused; each is emptied before it is filled.
    static thread_local std::vector<Vec2> ring;
    static thread_local std::vector<SDL_Vertex> verts;
    static thread_local std::vector<int> idx;
    RoundedOutline(local, radius, 0, ring);
    SDL_Color c = ToSdl(color);
    verts.clear();
    idx.clear();
    // The centre is vertex 0 of a fan, which covers the shape because it is convex. The ring
    // starts at 1, and the modulo closes it: with 28 points the last triangle is 0, 28, 1.
    verts.push_back(Vertex(m, {local.x + local.w / 2, local.y + local.h / 2}, c));
    for (Vec2 p : ring) verts.push_back(Vertex(m, p, c));
    int n = int(ring.size());
    for (int i = 0; i < n; ++i) {
        idx.push_back(0);
        idx.push_back(1 + i);
        idx.push_back(1 + (i + 1) % n);
    }
    SDL_RenderGeometry(renderer_, nullptr, verts.data(), int(verts.size()), idx.data(), int(idx.size()));
}

void SdlRenderer::StrokeRoundedRect(const Rect& local, float radius, float thickness, const Affine2D& m,
                                    Color color) {
    if (!renderer_ || color.a <= 0.0f || thickness <= 0.0f) return;
    if (DrawShape(local, radius, thickness, m, color)) return;
    static thread_local std::vector<Vec2> outer, inner;
    static thread_local std::vector<SDL_Vertex> verts;
    static thread_local std::vector<int> idx;
    // A border wider than half the shorter side would turn the inner outline inside out.
    thickness = std::min(thickness, std::min(local.w, local.h) * 0.5f);
    RoundedOutline(local, radius, 0, outer);
    RoundedOutline(local, radius, thickness, inner);
    // With radius 4 and thickness 6 the outer outline has 28 points and the inner one 4, so they
    // cannot be paired point by point.
    if (outer.size() != inner.size()) {
        // One of the two collapsed to sharp corners; fall back to four bars.
        DrawQuad(nullptr, {local.x, local.y, local.w, thickness}, m, color);
        DrawQuad(nullptr, {local.x, local.y + local.h - thickness, local.w, thickness}, m, color);
        // The side bars leave out the rows the first two bars cover, so a translucent colour is
        // not blended twice in the corners.
        DrawQuad(nullptr, {local.x, local.y + thickness, thickness, local.h - 2 * thickness}, m, color);
        DrawQuad(nullptr,
                 {local.x + local.w - thickness, local.y + thickness, thickness, local.h - 2 * thickness}, m,
                 color);
        return;
    }
    SDL_Color c = ToSdl(color);
    verts.clear();
    idx.clear();
    int n = int(outer.size());
    for (int i = 0; i < n; ++i) {
        // Outer point i lands at index 2i and its inner partner at 2i + 1, which the indices below
        // rely on.
        verts.push_back(Vertex(m, outer[i], c));
        verts.push_back(Vertex(m, inner[i], c));
    }
    for (int i = 0; i < n; ++i) {
        int a = 2 * i, b = 2 * i + 1, c2 = 2 * ((i + 1) % n), d = 2 * ((i + 1) % n) + 1;
        // Two triangles fill the gap between point i and the next, wrapping at the end: for n = 28
        // and i = 27 they are 54, 55, 0 and 55, 1, 0.
        idx.insert(idx.end(), {a, b, c2, b, d, c2});
    }
    SDL_RenderGeometry(renderer_, nullptr, verts.data(), int(verts.size()), idx.data(), int(idx.size()));
}

void SdlRenderer::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

void SdlRenderer::ApplyClip(const Rect* p) {
    if (!renderer_) return;
    if (!p) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Rounded outwards, so that pixels the clip covers only in part can still be drawn: 10.4 to
    // 15.6 becomes 10 to 16.
    int x0 = ToPixel(std::floor(p->x)), y0 = ToPixel(std::floor(p->y));
    int x1 = ToPixel(std::ceil(p->x + p->w)), y1 = ToPixel(std::ceil(p->y + p->h));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) {
        // SDL treats an empty clip rect as "no clip"; clip to a pixel outside the target instead.
        r = {-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(renderer_, &r);
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
    if (!renderer_) return false;
    Vec2 size = OutputSize();
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, ToPixel(size.x), ToPixel(size.y), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::Error(std::string("screenshot failed: ") + SDL_GetError());
        return false;
    }
    // Reads the current target, so it belongs after the drawing and before Present, after which
    // SDL no longer guarantees the back buffer's contents.
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    // Preset for a failed read, when PngFile::Save is not reached and cannot give a reason.
    std::string error = "cannot read the pixels";
    if (ok) ok = PngFile::Save(s, file, error);
    SDL_FreeSurface(s);
    if (!ok) Log::Error("screenshot failed: " + file.string() + ": " + error);
    return ok;
}

}  // namespace engine
