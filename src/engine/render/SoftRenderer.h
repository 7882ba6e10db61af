#pragma once
// SoftRenderer: the renderer the game draws with when there is no GPU renderer (the default on the
// desktop, and headless): it composites straight into a 32-bit SDL_Surface with its own pixel loops
// (SoftBlit), which keeps GL out of the process and costs a fraction of SDL's own software renderer.
//
// Textures are kept premultiplied in main memory. A still, upright picture drawn at its texture's size is a
// row copy (a plain memcpy when it is opaque); other sizes are bilinear stretches; rotated or mirrored
// quads go through an affine mapping. Rounded shapes come from ShapeCache textures. Colours multiply in
// as a tint, so a fade or a pressed button costs no new texture. Large pictures that are mostly flat
// colour (backgrounds, panels, labels, most of the game's art), and rounded shapes of any size, are kept as
// runs along their rows (RunRows, a few percent of their texels' memory), which the copy loop draws as they
// lie (a run is a fill) and the stretch loop reads back row by row; a picture drawn turned, or stretched
// while not too large (a card turning), has its texels read back for as long as it is drawn so.
//
// Three targets: a surface that the caller owns (benchmarks, tests); a window, whose surface is looked
// up every frame (it changes when the window is resized) and shown by Present / PresentRects; or a window
// drawn in bands (BandPresenter: on X11 no copy of the whole window is kept, which SDL's window surface
// is, a shared-memory image the size of the window). Targets in another pixel layout than 0x??RRGGBB are
// drawn through a shadow surface. The first two keep what was drawn until it is drawn over, so a caller
// may redraw only the parts that changed; the banded one shows each band as it is drawn, so a caller also
// draws only the parts that changed, band by band (Renderer::BandRows), and reads a frame back only when
// it was drawn whole (KeepWholeFrame).
//
// Textures still held when the renderer goes turn empty (they then draw nothing). Main thread only.
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/ShapeCache.h"
#include "engine/render/SoftBlit.h"

struct SDL_Surface;
struct SDL_Window;

namespace engine {

class BandPresenter;

class SoftRenderer final : public Renderer {
public:
    // Draws into `target` (left owned by the caller, who keeps it alive as long as this renderer).
    explicit SoftRenderer(SDL_Surface* target);
    // Draws in bands of `bandRows` full-width rows (more rows in a narrower band, as many pixels), each
    // shown through `presenter` as it is drawn. Every band draws again what meets it, so thinner bands
    // cost more: a frame of twenty cards turning takes about 5 % more instructions in bands of 64 rows
    // than whole (7 % at 48, 3 % at 96), for a buffer of 320 KiB at 1280 pixels wide.
    static constexpr int kBandRows = 64;
    explicit SoftRenderer(std::unique_ptr<BandPresenter> presenter, int bandRows = kBandRows);
    // Draws the window in bands where it can be shown straight from them (XBandPresenter), else into the
    // window's surface (SDL_GetWindowSurface: the framebuffer hint must keep it off GL).
    static std::unique_ptr<SoftRenderer> ForWindow(SDL_Window* window);
    ~SoftRenderer() override;
    SoftRenderer(const SoftRenderer&) = delete;
    SoftRenderer& operator=(const SoftRenderer&) = delete;

    Vec2 OutputSize() const override;
    bool IsSoftware() const override { return true; }
    bool OpaqueBox(const Texture* texture, Rect& texels) const override;
    TexturePtr CreateTexture(SDL_Surface* surface) override;
    TexturePtr CreateFlatTexture(SDL_Surface* surface) override;
    TexturePtr CreateTextureFromRows(const std::function<bool(RowSink&)>& draw) override;
    void Clear(Color color) override;
    using Renderer::DrawQuad;
    void DrawQuad(const Texture* texture, const Rect& local, const Rect& uv, const Affine2D& toPixels,
                  Color tint) override;
    void FillRoundedRect(const Rect& local, float radius, const Affine2D& toPixels, Color color) override;
    void StrokeRoundedRect(const Rect& local, float radius, float thickness, const Affine2D& toPixels,
                           Color color) override;
    void Present() override;
    void PresentRects(const std::vector<Rect>& pixels) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    int BandRows(int width = 0) const override;
    void BeginBand(int left, int top, int right, int bottom) override;
    void ShowBand(const Rect& pixels) override;
    bool KeepsWholeFrame() const override { return !presenter_ || !whole_.empty(); }
    void KeepWholeFrame(bool on) override;

protected:
    void ApplyClip(const Rect* pixels) override;

private:
    class SoftTexture;
    class TextureRows;
    SoftRenderer(SDL_Surface* target, SDL_Window* window);
    // The pixels drawn into this frame; empty when there is no target.
    PixelView Target();
    PixelBox Bounds();  // the clip, inside the target
    TexturePtr Upload(SDL_Surface* surface, bool flat);
    bool DrawShape(const Rect& local, float radius, float thickness, const Affine2D& toPixels, Color color);
    void ForgetTexels();
    void ShowWhole(const std::vector<Rect>& pixels);  // a frame kept whole, presented
    int BandPixels() const;                           // what the band buffer holds (banded only)

    SDL_Surface* surface_ = nullptr;  // a caller's target
    SDL_Window* window_ = nullptr;    // or a window's
    SDL_Surface* shadow_ = nullptr;   // drawn into when the target's layout is not 0x??RRGGBB
    SDL_Surface* shown_ = nullptr;    // the surface `shadow_` stands in for
    // Banded: the band being drawn (its rows at its own width, in a buffer of `bandRows_` full-width
    // rows), or the whole frame while one is kept.
    std::unique_ptr<BandPresenter> presenter_;
    int bandRows_ = kBandRows;
    std::vector<uint32_t> band_;
    PixelView bandView_;
    std::vector<uint32_t> whole_;
    int wholeWidth_ = 0, wholeHeight_ = 0;
    bool clipped_ = false;
    PixelBox clip_;
    std::unordered_set<SoftTexture*> live_;
    // Pictures kept as runs whose texels were read back to be drawn turned; they go again at the end of
    // the first frame that does not draw them turned.
    std::unordered_set<SoftTexture*> readBack_;
    std::unique_ptr<ShapeCache> shapes_;
};

}  // namespace engine
