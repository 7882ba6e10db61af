#pragma once
// The drawing interface the UI draws through. Backends: `SoftRenderer` (our own compositor on an SDL surface
// or window, the default), `SdlRenderer` (an SDL_Renderer, when a GPU driver is asked for) and
// `RecordingRenderer` (keeps a list of what was drawn, for tests).
//
// Geometry is given in a local space plus a matrix that maps it to pixels of the target (origin top-left,
// y down). Local rectangles are y-up: a quad's texture is drawn with its top row along the rect's top edge
// (y + h). This matches node space, so a node's local-to-pixel matrix can be passed as it is.
//
// Clipping is a stack of axis-aligned pixel rectangles; each push intersects with the current clip.
// Main thread only.
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Math.h"

struct SDL_Surface;

namespace engine {

class RowSink;

class Renderer {
public:
    virtual ~Renderer() = default;

    // Size of the drawing target in pixels.
    virtual Vec2 OutputSize() const = 0;

    // True for a CPU rasteriser, where a tinted or scaled copy of a texture costs several times a plain
    // one-texel-a-pixel copy: callers then bake colours and exact sizes into their textures.
    virtual bool IsSoftware() const { return false; }
    // A box of texels (x, y down from the top-left, w, h) that are all opaque, so that drawing the texture
    // with an opaque tint hides what is below there: all of it for an opaque picture, the inside of a
    // card with rounded corners. False when none is known (only the software renderer looks).
    virtual bool OpaqueBox(const Texture* texture, Rect& texels) const {
        (void)texture;
        (void)texels;
        return false;
    }

    // Uploads the pixels of `surface` (left owned by the caller). Returns none on failure (logged).
    virtual TexturePtr CreateTexture(SDL_Surface* surface) = 0;
    // The same for a picture that is mostly flat colour whatever its size (a rounded shape): a renderer
    // that keeps its textures in main memory may keep it compact.
    virtual TexturePtr CreateFlatTexture(SDL_Surface* surface) { return CreateTexture(surface); }
    // A texture drawn by `draw` into the sink it is given, band by band (SvgRaster::RasteriseInto). A
    // renderer that keeps its textures in main memory takes the bands straight into the texture's own
    // pixels; the others put the picture together and upload it. None when `draw` fails.
    virtual TexturePtr CreateTextureFromRows(const std::function<bool(RowSink&)>& draw);

    virtual void Clear(Color color) = 0;

    // Draws the part `uv` (0..1, v down from the texture's top) of `texture` over `local`, tinted and
    // faded by `tint`. A null texture fills the rect with `tint`.
    virtual void DrawQuad(const Texture* texture, const Rect& local, const Rect& uv, const Affine2D& toPixels,
                          Color tint) = 0;
    void DrawQuad(const Texture* texture, const Rect& local, const Affine2D& toPixels, Color tint) {
        DrawQuad(texture, local, Rect{0, 0, 1, 1}, toPixels, tint);
    }
    virtual void FillRoundedRect(const Rect& local, float radius, const Affine2D& toPixels, Color color) = 0;
    // An outline drawn inside the rect's edge, `thickness` local units wide.
    virtual void StrokeRoundedRect(const Rect& local, float radius, float thickness, const Affine2D& toPixels,
                                   Color color) = 0;

    void PushClip(const Rect& pixels);
    void PopClip();
    bool HasClip() const { return !clips_.empty(); }
    const Rect& CurrentClip() const { return clips_.back(); }  // only when HasClip()

    virtual void Present() = 0;
    // Shows only the given pixel rects of what was drawn (the rest of the target did not change since the
    // last present). A backend that cannot do better shows everything.
    virtual void PresentRects(const std::vector<Rect>& pixels) {
        (void)pixels;
        Present();
    }
    // Writes the current target as a PNG. False on failure (logged).
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;

    // Drawing in bands. A target that keeps no whole copy of itself (a window shown straight from a small
    // buffer) is drawn a band at a time: the painter splits what it draws into bands of at most
    // BandRows(width) rows of its width, calls BeginBand(left, top, right, bottom) before drawing one
    // (drawing then reaches the pixels [left, right) x [top, bottom) only) and ShowBand with the pixel
    // rect it drew there, which goes on screen before the next band is drawn; Present or PresentRects then
    // only finish the frame. The narrower the band, the more rows it may have: a small damaged rect is
    // usually one band. A target kept whole is a single band: BeginBand and ShowBand do nothing.
    static constexpr int kWholeTarget = 1 << 30;
    // Rows a band `width` pixels wide may have (0: the target's whole width).
    virtual int BandRows(int width = 0) const {
        (void)width;
        return kWholeTarget;
    }
    virtual void BeginBand(int left, int top, int right, int bottom) {
        (void)left;
        (void)top;
        (void)right;
        (void)bottom;
    }
    virtual void ShowBand(const Rect& pixels) { (void)pixels; }
    // Whether the frame drawn can be read back (SaveScreenshot). A banded target keeps none: a frame to be
    // read back is drawn between KeepWholeFrame(true) and KeepWholeFrame(false), which hold a buffer of
    // the whole target for it (drawn as one band, and shown as it is drawn) and then let it go.
    virtual bool KeepsWholeFrame() const { return true; }
    virtual void KeepWholeFrame(bool on) { (void)on; }

    // Pixel-space bounds of `local` under `toPixels`.
    static Rect PixelBounds(const Rect& local, const Affine2D& toPixels);
    static Rect Intersect(const Rect& a, const Rect& b);

protected:
    // Called whenever the clip changes; null means no clip.
    virtual void ApplyClip(const Rect* pixels) = 0;

private:
    std::vector<Rect> clips_;
};

}  // namespace engine
