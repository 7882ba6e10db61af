#pragma once
// TexelScan: what the software renderer learns about a picture as it takes it in (SoftRenderer's
// textures): its texels premultiplied by their alpha, whether all are opaque, each row's visible columns
// (drawing skips the transparent rest) and a box of opaque texels inside it (what it hides when drawn).
#include <cstdint>

#include "engine/render/SoftBlit.h"
#include "engine/scene/Math.h"

namespace engine {

class TexelScan {
public:
    // Turns straight-alpha 0xAARRGGBB pixels into premultiplied ones in place; true when all are opaque.
    static bool PremultiplyRow(uint32_t* pixels, int count);
    // The columns [first, end) of a premultiplied row outside which it is transparent (0, 0 when all is).
    static void VisibleSpan(const uint32_t* pixels, int count, uint16_t& first, uint16_t& end);
    // The columns [first, end) of a row's longest run of one opaque texel (first == end when none).
    static void FlatSpan(const uint32_t* pixels, int count, uint16_t& first, uint16_t& end);
    // The box of the rows [lo, hi] outside which every texel is transparent, from their visible spans (as
    // `spans` in TexelView): columns [x0, x1), rows [y0, y1); x1 <= x0 when all are transparent.
    static void VisibleBox(const uint16_t* spans, int lo, int hi, int& x0, int& y0, int& x1, int& y1);
    // A large box of opaque texels around the centre of a picture (the inside of a card with rounded
    // corners), as x, y, w, h; empty when its centre is not opaque.
    static Rect OpaqueInside(const TexelView& src);
};

}  // namespace engine
