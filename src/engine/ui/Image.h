#pragma once
// Image: a picture from the resources by resource path ("ui/star", "animal/3"), tinted by its colour and
// fitted to the node's rect. SVG pictures are rasterised at the size they are drawn (TextureCache).
// Without a picture it fills its rect with its colour, with rounded corners when `cornerRadius` > 0; an
// optional outline (`outlineWidth` > 0, `outlineColor`) is drawn inside the rect's edge either way.
//
// A picture that cannot be loaded logs one error (once per path) and draws nothing at all: not the
// picture, not the fill, not the outline.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/TextureCache.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeptStringHash.h"

namespace engine {

class Image : public Graphic {
public:
    std::string sprite;           // resource path; empty: no picture
    bool preserveAspect = false;  // fit inside: the whole picture inside the rect keeping its aspect, centred
    // Fill and crop: the picture covers the whole rect keeping its aspect, centred, and what overflows is
    // cut off (a full-screen background on any window shape). Wins over preserveAspect.
    bool fillCrop = false;
    float cornerRadius = 0;  // design units; the fill's corners without a picture
    float outlineWidth = 0;  // design units
    Color outlineColor{0, 0, 0, 1};

    void SetSprite(std::string_view path) { sprite = std::string(path); }
    bool HasSprite() const { return !sprite.empty(); }

    void Draw(const UiDrawContext& ctx) override;
    size_t ContentHash() const override;
    bool WantsAnotherFrame() const override { return !exact_; }
    bool SnappedPlacement(const Affine2D& toPixels, const Rect& local, size_t& hash) const override;
    Rect DrawnBounds(const UiDrawContext& ctx) override;
    bool HidesBox(const UiDrawContext& ctx, Rect& pixels) override;
    void ReleaseDrawn() override { LetGo(); }
    void DumpState(DumpWriter& out) const override;

    // Where a picture of `pictureSize` pixels goes inside `rect` (keeping its aspect when asked).
    static Rect FitRect(const Rect& rect, Vec2 pictureSize, bool preserveAspect);
    // The part (uv, 0..1) of a picture of `pictureSize` that fill and crop shows in `rect`.
    static Rect CropUv(const Rect& rect, Vec2 pictureSize);
    // The raster size, in whole pixels, of a picture of proportions `natural` covering `pixels` (fill and
    // crop): a rect of the picture's own shape gets exactly its size.
    static Vec2 CoverPixels(Vec2 natural, Vec2 pixels);

protected:
    void OnDisable() override { LetGo(); }

private:
    // The raster to draw this frame and where it goes (none: nothing to draw). The same all frame long:
    // what the first call of a frame chose is given again to the others that ask with the same placement
    // while the cache holds what it held (the cover, each band drawn), and in the frames after while the
    // picture holds still.
    const Texture* Picture(const UiDrawContext& ctx, Rect& fit, Rect& uv);
    // The choice itself; `still`: made for a picture that held still (it would be made again so).
    const Texture* ChoosePicture(const UiDrawContext& ctx, Rect& fit, Rect& uv, bool& still);
    // The whole pixels that the opaque texels of `tex`, drawn at `fit` showing `uv`, cover.
    static bool OpaqueCover(const UiDrawContext& ctx, const Texture* tex, const Rect& fit, const Rect& uv,
                            Rect& pixels);
    static bool WholePixels(const Rect& bounds, float inset, Rect& pixels);
    void LetGo() {
        held_.reset();
        chosen_.frame = -1;
    }

    // On the software renderer a picture that holds still is drawn from a raster of its exact pixel size
    // (a scaled copy costs several plain ones), from its first frame on; while its size changes it uses
    // the stepped rasters and asks for one more frame once it stops. Squeezed along one side only (a card
    // turning) it takes the raster of its unsqueezed size; rotated, the raster of its size if there is one.
    Vec2 lastExtent_{-1, -1};  // its rect's size in pixels (not rounded), as last drawn
    Vec2 prevExtent_{-1, -1};  // ... and in the frame before
    int64_t boxFrame_ = -1;
    bool exact_ = true;
    // While its nodes scale it: the raster of the size it has without those scales (see RestPicture).
    const TexturePtr* RestPicture(const UiDrawContext& ctx, Vec2 scale, bool upright);
    Vec2 lastRest_{-1, -1}, prevRest_{-1, -1};  // that size, this frame and the one before (-1: none)
    int64_t restFrame_ = -1;
    TexturePtr held_;  // the raster on screen, kept from the cache's clean-up
    TextureCache::Slot slot_;
    struct Chosen {
        int64_t frame = -1;
        const TextureCache* cache = nullptr;
        uint64_t version = 0;  // the cache's
        Affine2D toPixels;
        Rect local;
        bool fillCrop = false, preserveAspect = false, software = false;
        bool still = false;
        bool exact = true;
        Rect fit, uv;
        bool hidesKnown = false, hides = false;  // HidesBox's answer, once asked
        Rect hidesPixels;
    } chosen_;
    mutable KeptStringHash spriteHash_;  // ContentHash runs for every picture in every frame
};

}  // namespace engine
