#pragma once
// SoftBlit: the pixel loops of the software renderer (SoftRenderer), on 32-bit pixels laid out as
// 0xAARRGGBB. Sources are premultiplied by their alpha; the target is treated as opaque and its alpha byte
// is written as 0xFF. Every call is limited to a box that the caller has already clipped to the target.
//
// Three ways to draw a picture: `Copy` (one texel a pixel, the common case of a still picture), `Stretch`
// (an upright picture at another size, bilinear) and `Transform` (any affine mapping, bilinear: rotated or
// mirrored quads). Colours multiply in as a `Tint`; an opaque source drawn untinted is a plain copy.
// Main thread only (the copy and stretch loops keep scratch rows).
#include <cstdint>

#include "engine/scene/Math.h"

namespace engine {

class RunRows;

// 32-bit pixels, `pitch` in pixels per row: the columns [left, left + width) of the rows [top, top +
// height) of a target, `pixels` at (left, top) (a band of a window drawn a piece at a time; 0, 0 for a
// whole target).
struct PixelView {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    int top = 0;
    int left = 0;
};

// A premultiplied source: the texels [x0, x1) x [y0, y1) of `pixels` may be sampled.
struct TexelView {
    const uint32_t* pixels = nullptr;
    int pitch = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool opaque = false;  // every texel has alpha 255
    // ... or the texels [ox0, ox1) x [oy0, oy1) have (a copy there needs no blending).
    int ox0 = 0, oy0 = 0, ox1 = 0, oy1 = 0;
    // Per row from y 0, the columns [spans[2y], spans[2y + 1]) outside which every texel is transparent
    // (drawing skips them); null when not known.
    const uint16_t* spans = nullptr;
    // The texels kept as runs instead (`pixels` then null): Copy and Stretch read the rows they draw from
    // them; Transform takes `pixels` only.
    const RunRows* runs = nullptr;
    // Per row from y 0, the columns [flats[2y], flats[2y + 1]) of its longest run of one opaque texel
    // (a squeezed row fills it instead of sampling it); null when not known.
    const uint16_t* flats = nullptr;
    // When `visible` is set: every texel outside the columns [vx0, vx1) and rows [vy0, vy1) is
    // transparent (a turned picture walks only the pixels over the box). Else Transform finds it from
    // the spans.
    bool visible = false;
    int vx0 = 0, vy0 = 0, vx1 = 0, vy1 = 0;
};

// Pixel box [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    PixelBox Intersect(const PixelBox& o) const;
};

// What a premultiplied texel is multiplied by, per channel, 0..256 (256 keeps it).
struct Tint {
    uint32_t r = 256, g = 256, b = 256, a = 256;
    // A colour with alpha, as it applies to premultiplied texels (the colour channels carry the alpha).
    static Tint From(Color c);
    bool IsWhite() const { return r == 256 && g == 256 && b == 256 && a == 256; }
    bool IsClear() const { return a == 0; }
};

class SoftBlit {
public:
    // A premultiplied 0xAARRGGBB value of a colour.
    static uint32_t Premultiply(Color c);

    // Blends a premultiplied colour over the box (an opaque one is a plain fill).
    static void Fill(PixelView dst, PixelBox box, uint32_t premultiplied);
    // One texel a pixel: the box's top-left pixel takes texel (sx, sy).
    static void Copy(PixelView dst, PixelBox box, const TexelView& src, int sx, int sy, Tint tint);
    // The source rect [u0, u1) x [v0, v1) (texel units) over the pixel rect [x0, x1) x [y0, y1), bilinear;
    // pixels whose centres fall inside the rect and the box are drawn.
    static void Stretch(PixelView dst, PixelBox box, const TexelView& src, const Rect& texels,
                        const Rect& pixels, Tint tint);
    // Any affine mapping: the centre of pixel (x, y) samples the source at toTexels(x + 0.5, y + 0.5);
    // pixels that map inside `texels` are drawn, bilinear, or from the nearest texel (about four times
    // cheaper).
    static void Transform(PixelView dst, PixelBox box, const TexelView& src, const Rect& texels,
                          const Affine2D& toTexels, Tint tint, bool nearest = false);

    // Stretches, blended copies and turned pictures drawn from the nearest texel go several pixels at a
    // time where the machine can (BlitRows); off, they take the plain per-pixel loops, which give the same
    // pixels (tests compare the two). Returns the previous setting.
    static bool UseVectors(bool on);
};

}  // namespace engine
