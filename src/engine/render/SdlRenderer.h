#pragma once
// Renderer backend over an SDL_Renderer that the app creates (accelerated on a desktop, the software
// renderer when headless). Quads and rounded shapes go through SDL_RenderGeometry, so any rotation and
// scale of a node draws as it is, with the tint as vertex colour.
//
// The SDL_Renderer stays the app's: destroy this object before it. Textures made here that are still
// held elsewhere when this object goes are emptied (they then draw nothing).
#include <memory>
#include <unordered_set>

#include "engine/render/Renderer.h"
#include "engine/render/ShapeCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlRenderer final : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    SDL_Renderer* Native() const { return renderer_; }

    Vec2 OutputSize() const override;
    bool IsSoftware() const override { return software_; }
    TexturePtr CreateTexture(SDL_Surface* surface) override;
    void Clear(Color color) override;
    using Renderer::DrawQuad;
    void DrawQuad(const Texture* texture, const Rect& local, const Rect& uv, const Affine2D& toPixels,
                  Color tint) override;
    void FillRoundedRect(const Rect& local, float radius, const Affine2D& toPixels, Color color) override;
    void StrokeRoundedRect(const Rect& local, float radius, float thickness, const Affine2D& toPixels,
                           Color color) override;
    void Present() override;
    bool SaveScreenshot(const std::filesystem::path& file) override;

protected:
    void ApplyClip(const Rect* pixels) override;

private:
    class SdlTexture;
    // The fast path for quads that are not rotated or mirrored; false when it does not apply.
    bool DrawUpright(const Texture* texture, SDL_Texture* native, const Rect& local, const Rect& uv,
                     const Affine2D& toPixels, Color tint);
    // The software renderer's rounded shapes, from baked textures; false when it does not apply.
    bool DrawShape(const Rect& local, float radius, float thickness, const Affine2D& toPixels, Color color);
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    std::unordered_set<SdlTexture*> live_;
    std::unique_ptr<ShapeCache> shapes_;
};

}  // namespace engine
