#include "engine/render/SoftRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/BandPresenter.h"
#include "engine/render/PngFile.h"
#include "engine/render/RowSink.h"
#include "engine/render/SoftTexture.h"
#include "engine/render/TexelScan.h"
#include "engine/render/WholeFrameAhead.h"
#include "engine/render/XBandPresenter.h"

namespace engine {
namespace {
constexpr int kMaxShapeSide = 8192;
}  // namespace

namespace {

bool Upright(const Affine2D& m) {
    return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d < 0;
}

bool Whole(float v) {
    return std::fabs(v - std::round(v)) < 1e-3f;
}

// The pixels a rect in pixel units touches.
PixelBox Covering(const Rect& p) {
    return {ToPixel(std::floor(p.x)), ToPixel(std::floor(p.y)), ToPixel(std::ceil(p.x + p.w)),
            ToPixel(std::ceil(p.y + p.h))};
}

// Pixels the bounds of `local` touch.
PixelBox Touched(const Rect& local, const Affine2D& m) {
    return Covering(Renderer::PixelBounds(local, m));
}

// The layouts drawn into directly: 32 bits with red, green and blue at bits 16, 8 and 0.
bool DirectLayout(const SDL_Surface* s) {
    return s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888;
}

const uint32_t kWhiteTexel = 0xFFFFFFFFu;

}  // namespace

SoftRenderer::SoftRenderer(SDL_Surface* target) : SoftRenderer(target, nullptr) {}

SoftRenderer::SoftRenderer(SDL_Surface* target, SDL_Window* window)
    : surface_(target), window_(window), shapes_(std::make_unique<ShapeCache>(*this)) {}

SoftRenderer::SoftRenderer(std::unique_ptr<BandPresenter> presenter, int bandRows)
    : presenter_(std::move(presenter)),
      bandRows_(std::max(1, bandRows)),
      shapes_(std::make_unique<ShapeCache>(*this)) {}

std::unique_ptr<SoftRenderer> SoftRenderer::ForWindow(SDL_Window* window) {
    if (auto presenter = XBandPresenter::ForWindow(window))
        return std::make_unique<SoftRenderer>(std::move(presenter));
    if (!window || !SDL_GetWindowSurface(window)) {
        Log::Error(std::string("window surface failed: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SoftRenderer>(new SoftRenderer(nullptr, window));
}

SoftRenderer::~SoftRenderer() {
    shapes_.reset();
    for (SoftTexture* t : live_) t->Orphan();
    live_.clear();
    readBack_.clear();
    if (shadow_) SDL_FreeSurface(shadow_);
}

PixelView SoftRenderer::Target() {
    if (presenter_)
        return whole_.empty() ? bandView_
                              : PixelView{whole_.data(), wholeWidth_, wholeHeight_, wholeWidth_, 0};
    SDL_Surface* s = window_ ? SDL_GetWindowSurface(window_) : surface_;
    if (!s || !s->pixels) return {};
    if (DirectLayout(s)) {
        shown_ = nullptr;
        return {static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
    }
    if (!shadow_ || shadow_->w != s->w || shadow_->h != s->h) {
        if (shadow_) SDL_FreeSurface(shadow_);
        shadow_ = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!shadow_) return {};
    }
    shown_ = s;
    return {static_cast<uint32_t*>(shadow_->pixels), shadow_->w, shadow_->h, shadow_->pitch / 4};
}

PixelBox SoftRenderer::Bounds() {
    PixelView t = Target();
    PixelBox all{t.left, t.top, t.left + t.width, t.top + t.height};
    return clipped_ ? all.Intersect(clip_) : all;
}

Vec2 SoftRenderer::OutputSize() const {
    if (presenter_) {
        int w = 0, h = 0;
        presenter_->Size(w, h);
        return {float(w), float(h)};
    }
    const SDL_Surface* s = window_ ? SDL_GetWindowSurface(window_) : surface_;
    return s ? Vec2{float(s->w), float(s->h)} : Vec2{0, 0};
}

bool SoftRenderer::OpaqueBox(const Texture* texture, Rect& texels) const {
    auto* t = dynamic_cast<const SoftTexture*>(texture);
    if (!t || !t->Live() || t->opaqueBox.w <= 0 || t->opaqueBox.h <= 0) return false;
    texels = t->opaqueBox;
    return true;
}

TexturePtr SoftRenderer::CreateTexture(SDL_Surface* surface) {
    return Upload(surface, false);
}

TexturePtr SoftRenderer::CreateFlatTexture(SDL_Surface* surface) {
    return Upload(surface, true);
}

TexturePtr SoftRenderer::Upload(SDL_Surface* surface, bool flat) {
    if (!surface) return nullptr;
    if (surface->w <= 0 || surface->h <= 0) {
        Log::Error("texture upload failed: empty picture");
        return nullptr;
    }
    TextureRows rows(this);
    bool argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    if (!rows.Begin(surface->w, surface->h, flat) ||
        !(argb ? rows.TakeArgb(surface) : rows.CopyRows(0, surface->h, surface))) {
        Log::Error(std::string("texture upload failed: ") + SDL_GetError());
        return nullptr;
    }
    return rows.Finish();
}

TexturePtr SoftRenderer::CreateTextureFromRows(const std::function<bool(RowSink&)>& draw) {
    TextureRows rows(this);
    if (!draw(rows)) return nullptr;
    return rows.Finish();
}

void SoftRenderer::Clear(Color color) {
    PixelView t = Target();
    if (!t.pixels) return;
    // Like SDL's clear, it ignores the clip; the target (or the band being drawn) stays opaque.
    SoftBlit::Fill(t, {t.left, t.top, t.left + t.width, t.top + t.height},
                   SoftBlit::Premultiply({color.r, color.g, color.b, 1}));
}

void SoftRenderer::DrawQuad(const Texture* texture, const Rect& r, const Rect& uv, const Affine2D& m,
                            Color color) {
    if (color.a <= 0.0f || r.w <= 0 || r.h <= 0) return;
    PixelView t = Target();
    if (!t.pixels) return;
    TexelView src{&kWhiteTexel, 1, 0, 0, 1, 1, true};
    Rect texels{0, 0, 1, 1};
    SoftTexture* soft = nullptr;
    if (texture) {
        soft = const_cast<SoftTexture*>(dynamic_cast<const SoftTexture*>(texture));
        if (!soft || !soft->Live()) return;  // another renderer's, or orphaned: draws nothing
        src = soft->View();
        float tw = float(soft->Width()), th = float(soft->Height());
        texels = {uv.x * tw, uv.y * th, uv.w * tw, uv.h * th};
    }
    Tint tint = Tint::From(color);
    PixelBox box = Bounds();
    if (Upright(m) && texels.w > 0 && texels.h > 0) {
        Rect px{m.a * r.x + m.tx, m.d * (r.y + r.h) + m.ty, m.a * r.w, -m.d * r.h};
        if (!texture) {
            // The pixels whose centres are inside.
            PixelBox inside{ToPixel(std::ceil(px.x - 0.5f)), ToPixel(std::ceil(px.y - 0.5f)),
                            ToPixel(std::ceil(px.x + px.w - 0.5f)), ToPixel(std::ceil(px.y + px.h - 0.5f))};
            SoftBlit::Fill(t, box.Intersect(inside), SoftBlit::Premultiply(color));
            return;
        }
        // Within half a pixel of the texels' own size: one texel a pixel, on whole pixels.
        if (std::fabs(px.w - texels.w) < 0.5f && std::fabs(px.h - texels.h) < 0.5f && Whole(texels.x) &&
            Whole(texels.y) && Whole(texels.w) && Whole(texels.h)) {
            int dx = ToPixel(std::round(px.x)), dy = ToPixel(std::round(px.y));
            int w = ToPixel(std::round(texels.w)), h = ToPixel(std::round(texels.h));
            PixelBox to = box.Intersect({dx, dy, dx + w, dy + h});
            if (to.Empty()) return;
            int sx = ToPixel(std::round(texels.x)) + (to.x0 - dx),
                sy = ToPixel(std::round(texels.y)) + (to.y0 - dy);
            SoftBlit::Copy(t, to, src, sx, sy, tint);
            return;
        }
        // A side within half a pixel of the texels' size stays one texel a pixel, on whole pixels: a card
        // turning is squeezed across only, and its rows are then copies, not blends of two.
        const bool sideKept = std::fabs(px.w - texels.w) < 0.5f || std::fabs(px.h - texels.h) < 0.5f;
        if (std::fabs(px.w - texels.w) < 0.5f && Whole(texels.x) && Whole(texels.w)) {
            px.x = std::round(px.x);
            px.w = std::round(texels.w);
        }
        if (std::fabs(px.h - texels.h) < 0.5f && Whole(texels.y) && Whole(texels.h)) {
            px.y = std::round(px.y);
            px.h = std::round(texels.h);
        }
        // Squeezed along one side (a card turning reads every row of itself each frame) from texels read
        // back once; scaled both ways (a pop-in, a pulse: a few rows of it a frame) straight from its runs.
        if (sideKept && soft->ReadBackToStretch()) src = soft->FullView();
        if (sideKept && src.pixels) src.flats = soft->Flats();
        SoftBlit::Stretch(t, box, src, texels, px, tint);
        return;
    }
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-9f) return;  // squeezed to nothing
    // Pixel -> local (the inverse) -> texel: the rect's top edge (y + h) takes the texels' top row.
    Affine2D toTexel{texels.w / r.w,
                     0,
                     0,
                     -texels.h / r.h,
                     texels.x - r.x * texels.w / r.w,
                     texels.y + (r.y + r.h) * texels.h / r.h};
    Rect inside{std::min(texels.x, texels.x + texels.w), std::min(texels.y, texels.y + texels.h),
                std::fabs(texels.w), std::fabs(texels.h)};
    // The affine loop samples anywhere in the picture: it needs the texels, not runs.
    if (soft) {
        src = soft->FullView();
        soft->AddVisibleBox(src);
    }
    SoftBlit::Transform(t, box.Intersect(Touched(r, m)), src, inside, toTexel * m.Inverse(), tint, true);
}

bool SoftRenderer::DrawShape(const Rect& r, float radius, float thickness, const Affine2D& m, Color color) {
    if (Upright(m)) {
        Vec2 topLeft = m.Apply({r.x, r.y + r.h});
        int x0 = ToPixel(std::round(topLeft.x)), y0 = ToPixel(std::round(topLeft.y));
        int x1 = ToPixel(std::round(topLeft.x + r.w * m.a)), y1 = ToPixel(std::round(topLeft.y - r.h * m.d));
        if (x1 <= x0 || y1 <= y0) return true;  // nothing to draw
        float scale = std::min(m.a, -m.d);
        // White shapes, tinted when drawn: one texture serves every colour and fade.
        TexturePtr tex = shapes_->Get(x1 - x0, y1 - y0, radius * scale, thickness * scale, Color::White());
        auto* soft = dynamic_cast<const SoftTexture*>(tex.get());
        if (!soft || !soft->Live()) return false;
        PixelView t = Target();
        PixelBox to = Bounds().Intersect({x0, y0, x1, y1});
        if (!t.pixels || to.Empty()) return true;
        SoftBlit::Copy(t, to, soft->View(), to.x0 - x0, to.y0 - y0, Tint::From(color));
        return true;
    }
    float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d), scale = std::min(sx, sy);
    int w = ToPixel(std::round(r.w * sx)), h = ToPixel(std::round(r.h * sy));
    if (w <= 0 || h <= 0) return true;
    if (w > kMaxShapeSide || h > kMaxShapeSide) return false;  // no raster that large: a plain quad
    TexturePtr tex = shapes_->Get(w, h, radius * scale, thickness * scale, Color::White());
    if (!tex) return false;
    DrawQuad(tex.get(), r, m, color);
    return true;
}

void SoftRenderer::FillRoundedRect(const Rect& local, float radius, const Affine2D& m, Color color) {
    if (color.a <= 0.0f) return;
    if (radius <= 0.0f || !DrawShape(local, radius, 0, m, color)) DrawQuad(nullptr, local, m, color);
}

void SoftRenderer::StrokeRoundedRect(const Rect& local, float radius, float thickness, const Affine2D& m,
                                     Color color) {
    if (color.a <= 0.0f || thickness <= 0.0f) return;
    if (DrawShape(local, radius, thickness, m, color)) return;
    // Too large for a shape texture: four bars.
    thickness = std::min(thickness, std::min(local.w, local.h) * 0.5f);
    DrawQuad(nullptr, {local.x, local.y, local.w, thickness}, m, color);
    DrawQuad(nullptr, {local.x, local.y + local.h - thickness, local.w, thickness}, m, color);
    DrawQuad(nullptr, {local.x, local.y + thickness, thickness, local.h - 2 * thickness}, m, color);
    DrawQuad(nullptr,
             {local.x + local.w - thickness, local.y + thickness, thickness, local.h - 2 * thickness}, m,
             color);
}

void SoftRenderer::ForgetTexels() {
    std::erase_if(readBack_, [](SoftTexture* t) { return t->ForgetTexels(); });
}

void SoftRenderer::Present() {
    ForgetTexels();
    if (presenter_) {
        if (!whole_.empty()) ShowWhole({{0, 0, float(wholeWidth_), float(wholeHeight_)}});
        presenter_->Flush();  // the bands are on their way already
        return;
    }
    Target();
    if (shadow_ && shown_) SDL_BlitSurface(shadow_, nullptr, shown_, nullptr);
    if (window_) SDL_UpdateWindowSurface(window_);
}

void SoftRenderer::PresentRects(const std::vector<Rect>& pixels) {
    ForgetTexels();
    if (presenter_) {
        if (!whole_.empty()) ShowWhole(pixels);
        presenter_->Flush();
        return;
    }
    PixelView t = Target();
    // A frame shows a few rects (the painter merges its damage to at most eight): no allocation for them.
    constexpr size_t kFew = 16;
    SDL_Rect few[kFew];
    std::vector<SDL_Rect> many;
    if (pixels.size() > kFew) many.resize(pixels.size());
    SDL_Rect* rects = many.empty() ? few : many.data();
    int count = 0;
    for (const Rect& p : pixels) {
        PixelBox b = PixelBox{0, 0, t.width, t.height}.Intersect(Covering(p));
        if (!b.Empty()) rects[count++] = {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
    }
    if (count == 0) return;  // nothing on screen changed: no trip to the X server
    if (shadow_ && shown_) {
        for (int i = 0; i < count; ++i) {
            SDL_Rect to = rects[i];
            SDL_BlitSurface(shadow_, &rects[i], shown_, &to);
        }
    }
    if (window_) SDL_UpdateWindowSurfaceRects(window_, rects, count);
}

void SoftRenderer::ApplyClip(const Rect* p) {
    clipped_ = p != nullptr;
    if (!p) return;
    clip_ = Covering(*p);
    if (p->w <= 0 || p->h <= 0) clip_.x1 = clip_.x0;
}

int SoftRenderer::BandPixels() const {
    int w = 0, h = 0;
    presenter_->Size(w, h);
    return std::max(0, w) * bandRows_;
}

int SoftRenderer::BandRows(int width) const {
    if (!presenter_ || !whole_.empty()) return kWholeTarget;
    // The buffer holds `bandRows_` rows of the window's width; a narrower band lays its rows out at its own
    // width, so it fits more of them (a small damaged rect usually fits whole: one band, one put).
    const int pixels = BandPixels();
    const int w = pixels / bandRows_;
    width = width <= 0 ? w : std::min(width, w);
    return width > 0 ? std::max(bandRows_, pixels / width) : bandRows_;
}

void SoftRenderer::BeginBand(int left, int top, int right, int bottom) {
    if (!presenter_ || !whole_.empty()) return;
    int w = 0, h = 0;
    presenter_->Size(w, h);
    left = std::clamp(left, 0, std::max(0, w));
    right = std::clamp(right, left, std::max(0, w));
    top = std::clamp(top, 0, std::max(0, h));
    bottom = std::clamp(bottom, top, std::min(h, top + BandRows(right - left)));
    // The buffer's size follows the window's width; a band's rows lie in it at the band's own width.
    const size_t need = size_t(BandPixels());
    if (band_.size() != need) std::vector<uint32_t>(need).swap(band_);
    const int bw = right - left;
    bandView_ =
        bw > 0 && bottom > top ? PixelView{band_.data(), bw, bottom - top, bw, top, left} : PixelView{};
}

void SoftRenderer::ShowBand(const Rect& p) {
    // A frame kept whole goes out when it is presented, all at once (the first frame is shown only
    // once the window is, and never half drawn).
    if (!presenter_ || !whole_.empty()) return;
    PixelView t = Target();
    if (!t.pixels) return;
    PixelBox b = PixelBox{t.left, t.top, t.left + t.width, t.top + t.height}.Intersect(Covering(p));
    if (!b.Empty()) presenter_->Show(t, b);
}

void SoftRenderer::ShowWhole(const std::vector<Rect>& pixels) {
    PixelView t = Target();
    for (const Rect& p : pixels) {
        PixelBox b = PixelBox{0, 0, t.width, t.height}.Intersect(Covering(p));
        if (!b.Empty()) presenter_->Show(t, b);
    }
}

void SoftRenderer::KeepWholeFrame(bool on) {
    if (!presenter_) return;
    if (!on) {
        std::vector<uint32_t>().swap(whole_);
        wholeWidth_ = wholeHeight_ = 0;
        return;
    }
    int w = 0, h = 0;
    presenter_->Size(w, h);
    if (w <= 0 || h <= 0) return;
    if (!WholeFrameAhead::Take(w, h, whole_)) whole_.assign(size_t(w) * size_t(h), WholeFrameAhead::kFill);
    wholeWidth_ = w;
    wholeHeight_ = h;
}

bool SoftRenderer::SaveScreenshot(const std::filesystem::path& file) {
    if (!KeepsWholeFrame()) {
        Log::Error("screenshot failed: the frame was drawn in bands, not kept whole: " + file.string());
        return false;
    }
    PixelView t = Target();
    SDL_Surface* s = t.pixels
                         ? SDL_CreateRGBSurfaceWithFormat(0, t.width, t.height, 32, SDL_PIXELFORMAT_ARGB8888)
                         : nullptr;
    if (!s) {
        Log::Error("screenshot failed: " + file.string());
        return false;
    }
    for (int y = 0; y < t.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(s->pixels) + size_t(y) * s->pitch);
        const uint32_t* from = t.pixels + size_t(y) * t.pitch;
        for (int x = 0; x < t.width; ++x) row[x] = from[x] | 0xFF000000u;
    }
    std::string error;
    bool ok = PngFile::Save(s, file, error);
    SDL_FreeSurface(s);
    if (!ok) Log::Error("screenshot failed: " + file.string() + ": " + error);
    return ok;
}

}  // namespace engine
