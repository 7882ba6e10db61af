#pragma once
// BlitRows: the row loops of a stretched picture (SoftBlit::Stretch), several pixels at a time. A row of a
// squeezed or stretched picture samples, per pixel, two neighbouring texels of one or two texel rows and
// blends them by fixed weights; with SSE2 (always there on x86-64) four pixels go through each step
// together. Other machines take the plain per-pixel loops of SoftBlit. Both give the same pixels, bit for
// bit: the vector steps do the plain steps' arithmetic, lane by lane.
#include <cstdint>

#include "engine/render/SoftBlit.h"

namespace engine {

// Where one pixel samples along one axis: texel `index` and the weight (0..256) of texel index + 1, which
// never lies past the last texel.
struct Tap {
    int index;
    uint32_t weight;
};

class BlitRows {
public:
    // True when this machine has the vector loops.
    static bool Available();

    // The taps' weights spread as four 16-bit lanes each, as the vector sampling loads them.
    static uint64_t Lanes(uint32_t weight) { return uint64_t(weight) * 0x0001000100010001ull; }

    // n pixels sampled at the columns `taps` (`lanes` their Lanes) between rows r0 and r1 (weight wy of
    // r1, 0 reads r0 only), into `out`. Texel index + 1 must lie inside the row for every tap, weighed or
    // not.
    static void Sample(const uint32_t* r0, const uint32_t* r1, uint32_t wy, const Tap* taps,
                       const uint64_t* lanes, int n, uint32_t* out);
    // n pixels of a row that lands on one texel row (a card turning, squeezed across only), sampled at the
    // columns `taps` of `row` and drawn in one pass: the pixels [s0, s1) over opaque texels under an
    // opaque tint are stored (tinted), the rest blended over the opaque target `d`, tinted. The same
    // pixels as Sample and then Tinted or Over; texel index + 1 must lie inside the row for every tap.
    // The pixels [f0, f1) sample one run of a single opaque texel (under a tint of alpha 256): they are
    // that texel, tinted, a fill.
    static void Across(const uint32_t* row, const Tap* taps, const uint64_t* lanes, int n, int s0, int s1,
                       int f0, int f1, const Tint& tint, uint32_t* d);
    // n premultiplied pixels `src`, tinted, into `d` (which may be `src`).
    static void Tinted(uint32_t* d, const uint32_t* src, int n, const Tint& tint);
    // n premultiplied pixels `src`, tinted, over the opaque target `d`.
    static void Over(uint32_t* d, const uint32_t* src, int n, const Tint& tint);
    // One premultiplied colour over n pixels of the opaque target `d` (a see-through fill or run of one
    // colour): the same pixels as Over with that colour for every texel.
    static void OverColour(uint32_t* d, int n, uint32_t colour);
};

}  // namespace engine
