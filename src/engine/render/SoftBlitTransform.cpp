// SoftBlit::Transform: a picture under any affine mapping (tilted, mirrored), bilinear or nearest.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/BlitOver.h"
#include "engine/render/BlitRows.h"
#include "engine/render/SoftBlit.h"
#include "engine/render/SoftPixels.h"
#include "engine/render/TexelScan.h"

namespace engine {

using namespace pixels;

namespace {

// Narrows the pixel columns [a, b) to those where the fixed-point value g + x * s of column x lies in
// [lo, hi): the row's inside, by the same test as the walk along it. Each end is a quotient of two
// integers, divided in double: rounded once, it has the floor and the ceiling of the exact quotient while
// it is under 2^22 (its error is then under 1 / |s|); larger ones lie well off the row and are clamped.
inline void Within(int64_t g, int32_t s, int64_t lo, int64_t hi, int& a, int& b) {
    if (s == 0) {
        if (g < lo || g >= hi) b = a;
        return;
    }
    const double below = double(a) - 1, above = double(b) + 1;
    auto quotient = [&](int64_t t) { return std::clamp(double(t - g) / double(s), below, above); };
    auto ceiling = [](double x) {
        int i = int(x);
        return i + (double(i) < x);
    };
    int from, to;
    if (s > 0) {  // x >= (lo - g) / s and x < (hi - g) / s
        from = ceiling(quotient(lo));
        to = ceiling(quotient(hi));
    } else {  // x <= (lo - g) / s and x > (hi - g) / s: the floor and one more
        auto past = [](double x) {
            int i = int(x);
            return i - (double(i) > x) + 1;
        };
        from = past(quotient(hi));
        to = past(quotient(lo));
    }
    a = std::max(a, from);
    b = std::max(a, std::min(b, to));
}

// Whether every pixel of a row of n, walked from the biased sample point (bu, bv) by (du, dv), lands on a
// texel of [loX, hiX] x [loY, hiY] (texel = biased value >> 16). The walk is linear, so its two ends decide.
bool RowInside(int32_t bu, int32_t bv, int32_t du, int32_t dv, int n, int loX, int hiX, int loY, int hiY) {
    int64_t lu = int64_t(bu) + int64_t(n - 1) * du, lv = int64_t(bv) + int64_t(n - 1) * dv;
    auto in = [](int64_t a, int64_t b, int lo, int hi) {
        return std::min(a, b) >= int64_t(lo) * 65536 && std::max(a, b) < (int64_t(hi) + 1) * 65536;
    };
    return in(bu, lu, loX, hiX) && in(bv, lv, loY, hiY);
}

// n texels tinted over the target, four at a time.
inline void OverRun(uint32_t* d, const uint32_t* s, int n, const Tint& tint) {
    if (n <= 0) return;
#if defined(__SSE2__)
    if (tint.IsWhite())
        blit::OverRow(d, s, n, true, _mm_setzero_si128());
    else
        blit::OverRow(d, s, n, false, blit::TintLanes(tint));
#else
    BlitRows::Over(d, s, n, tint);
#endif
}

// n texels copied exactly: a piece of a turned picture is a few pixels long, too short to pay for a call to
// memcpy.
inline void CopyShort(uint32_t* d, const uint32_t* s, int n) {
    using Quad = uint32_t __attribute__((vector_size(16)));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Quad q;
        std::memcpy(&q, s + i, sizeof q);
        std::memcpy(d + i, &q, sizeof q);
    }
    if (n - i >= 2) {
        std::memcpy(d + i, s + i, 8);
        i += 2;
    }
    if (i < n) d[i] = s[i];
}

// Eight texels copied, whatever of them is wanted (the rest is written over by the next piece).
inline void CopyEight(uint32_t* d, const uint32_t* s) {
    using Quad = uint32_t __attribute__((vector_size(16)));
    Quad a, b;
    std::memcpy(&a, s, sizeof a);
    std::memcpy(&b, s + 4, sizeof b);
    std::memcpy(d, &a, sizeof a);
    std::memcpy(d + 4, &b, sizeof b);
}

// How many steps from the fixed-point value g on, stepping by `step` (0 < |step| < 2^16), keep g's whole
// part (at least 1, at most `most`). Only the low 16 bits of g count, so it may have wrapped round. `flip`
// is 0xFFFF for a step up, 0 for one down; `inverse` is InverseOf(|step|): the division is a multiply.
inline int Stay(uint32_t g, uint32_t flip, uint64_t inverse, int most) {
    uint32_t left = (g ^ flip) & 0xFFFF;  // the steps k with k * |step| <= left keep it
    // left / |step| for left, |step| < 2^16: (left * inverse) >> 32 is exact there.
    return std::min(most, int((left * inverse) >> 32) + 1);
}

// The multiplier that divides by `step` (1..2^16) in Stay.
inline uint64_t InverseOf(uint32_t step) {
    return step ? (uint64_t(1) << 32) / step + 1 : 0;
}

// A row of a turned picture read from its nearest texels: the walk's steps, and what is known of the
// picture's memory, the same for every row of one draw.
//
// Turned a little at about its own size, the walk stays on one texel row for about 1 / |sin| pixels and
// moves on by one texel a pixel for about 1 / (1 - cos) of them (then it slips: a column read twice, or
// one left out). Between two such events the pixels read texels side by side from one row, a piece that
// is copied whole; the walk finds the events, not the pixels.
struct NearestWalk {
    const uint32_t* pixels = nullptr;
    ptrdiff_t pitch = 0;
    ptrdiff_t readable = 0;  // texels from `pixels` on that may be read: to the end of the last row
    int32_t du = 0, dv = 0;
    bool pieces = false;  // the pieces are long enough to be worth finding
    // Onto the next texel row every `rowRun` or `rowRun + 1` pixels: a line drawn Bresenham's way, with
    // 65536 = rowRun * rowMag + rowRest. The address moves by `rowStep` then.
    uint32_t rowMag = 0, rowRun = 0, rowRest = 0, rowFlip = 0;
    uint64_t rowInverse = 0;
    ptrdiff_t rowStep = 0;
    // The slips: du less one texel, and what the address moves by at one.
    int32_t slip = 0;
    uint32_t slipFlip = 0;
    uint64_t slipInverse = 0;
    ptrdiff_t slipStep = 0;
    intptr_t ahead = 0;  // bytes from a texel to the one the pixel kAhead rows down reads, about
};

NearestWalk WalkOf(const TexelView& src, int32_t du, int32_t dv, float aheadU, float aheadV) {
    NearestWalk w;
    w.pixels = src.pixels;
    w.pitch = src.pitch;
    w.readable = ptrdiff_t(src.y1 - 1) * src.pitch + src.x1;
    w.du = du;
    w.dv = dv;
    w.slip = du - 65536;
    // Pieces of three pixels and more: shorter ones cost more to find than the pixels cost to read.
    constexpr int32_t kLong = 65536 / 3;
    w.pieces = du > 0 && std::abs(dv) <= kLong && std::abs(w.slip) <= kLong;
    // (Only an address to ask for: a mapping far out of scale, or from nowhere, asks for nothing much.)
    auto texels = [](float v) {
        return std::isfinite(v) ? intptr_t(std::lround(std::clamp(v, -1e6f, 1e6f))) : 0;
    };
    w.ahead = (texels(aheadV) * w.pitch + texels(aheadU)) * 4;
    if (!w.pieces) return w;
    w.rowMag = uint32_t(std::abs(dv));
    if (w.rowMag) {
        w.rowRun = 65536 / w.rowMag;
        w.rowRest = 65536 % w.rowMag;
    }
    w.rowFlip = dv > 0 ? 0xFFFF : 0;
    w.rowInverse = InverseOf(w.rowMag);
    w.rowStep = dv > 0 ? w.pitch : -w.pitch;
    w.slipFlip = w.slip > 0 ? 0xFFFF : 0;
    w.slipInverse = InverseOf(uint32_t(std::abs(w.slip)));
    w.slipStep = w.slip > 0 ? 1 : -1;
    return w;
}

// Asks for the texels that a pixel kAhead rows down reads, near those of pixel k (a prefetch never
// faults: the address is only a number).
inline void PrefetchAhead(const NearestWalk& w, const uint32_t* texel) {
    __builtin_prefetch(
        reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(texel) + uintptr_t(w.ahead)));
}

// The nearest texels of n pixels walked from the biased sample point (bu, bv), every one inside the picture
// (RowInside), into `out`, which has room for 8 more, piece by piece. `Loose`: a piece may read up to 7
// texels past its end (the row's texels stay that far inside the picture's memory) and write as many past
// it, which the next piece writes over.
template <bool Loose>
void Pieces(const NearestWalk& w, uint32_t bu, uint32_t bv, int n, uint32_t* out) {
    // (Kept in locals: a store through `out` could alias the walk's fields.)
    const ptrdiff_t rowStep = w.rowStep, last = n;
    const uintptr_t ahead = uintptr_t(w.ahead);
    const uint32_t rowRun = w.rowRun, rowRest = w.rowRest, rowMag = w.rowMag;
    // s[k] is pixel k's texel while k is in a piece; each event moves s on to the next piece's texels.
    const uint32_t* s = w.pixels + ptrdiff_t(bv >> 16) * w.pitch + ptrdiff_t(bu >> 16);
    // The pixels [from, to) of a piece.
    auto copy = [out, &s](ptrdiff_t from, ptrdiff_t to) {
        if constexpr (Loose) {
            CopyEight(out + from, s + from);  // a piece is at least one pixel
            for (from += 8; from < to; from += 8) CopyEight(out + from, s + from);
        } else {
            CopyShort(out + from, s + from, int(to - from));
        }
    };
    auto prefetch = [ahead, &s](ptrdiff_t k) {
        __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(s + k) + ahead));
    };
    prefetch(0);
    // The next pixel on another texel row, and how far past the row's edge its sample lies.
    ptrdiff_t rowAt = last;
    uint32_t over = 0;
    if (rowMag) {
        uint32_t left = (bv ^ w.rowFlip) & 0xFFFF;
        uint32_t run = uint32_t((left * w.rowInverse) >> 32) + 1;
        over = run * rowMag - (left + 1);
        rowAt = std::min(ptrdiff_t(run), last);
    }
    // Onto the next texel row at pixel rowAt.
    auto nextTexelRow = [&] {
        s += rowStep;
        prefetch(rowAt);
        uint32_t longer = over < rowRest;
        rowAt += ptrdiff_t(rowRun + longer);
        over = over - rowRest + (longer ? rowMag : 0);
    };
    ptrdiff_t k = 0;
    while (true) {
        ptrdiff_t slipAt =
            w.slip ? k + Stay(bu + uint32_t(k) * uint32_t(w.slip), w.slipFlip, w.slipInverse, int(last - k))
                   : last;
        while (rowAt < slipAt) {
            copy(k, rowAt);
            k = rowAt;
            nextTexelRow();
        }
        copy(k, slipAt);
        k = slipAt;
        if (k >= last) return;
        s += w.slipStep;
        if (rowAt == k) nextTexelRow();  // onto the next texel row at the same pixel
    }
}

void Gather(const NearestWalk& w, uint32_t bu, uint32_t bv, int n, uint32_t* out) {
    if (!w.pieces) {
        for (int k = 0; k < n; ++k, bu += uint32_t(w.du), bv += uint32_t(w.dv)) {
            const uint32_t* texel = w.pixels + ptrdiff_t(bv >> 16) * w.pitch + ptrdiff_t(bu >> 16);
            if (k % 16 == 0) PrefetchAhead(w, texel);
            out[k] = *texel;
        }
        return;
    }
    // The furthest texel of the walk (its row and its column each move one way), and 7 more, readable.
    uint32_t lu = bu + uint32_t(n - 1) * uint32_t(w.du), lv = bv + uint32_t(n - 1) * uint32_t(w.dv);
    ptrdiff_t furthest = ptrdiff_t(std::max(bv, lv) >> 16) * w.pitch + ptrdiff_t(std::max(bu, lu) >> 16);
    if (furthest + 8 <= w.readable)
        Pieces<true>(w, bu, bv, n, out);
    else
        Pieces<false>(w, bu, bv, n, out);
}

// n pixels of a row from their nearest texels, walked from the biased sample point (bu, bv), every one
// inside the picture (RowInside), so no clamp is needed; the texels outside a row's span are 0
// (transparent), read or not. The texels are gathered a part of the row at a time, then put in one pass:
// copied where they are opaque (all of an opaque picture untinted; the pixels [oa, ob) that read its
// opaque box), blended elsewhere.
void NearestRow(uint32_t* d, int n, const NearestWalk& w, uint32_t bu, uint32_t bv, const Tint& tint,
                bool straight, int oa, int ob) {
    constexpr int kPart = 256;
    uint32_t texels[kPart + 8];
    for (int at = 0; at < n; at += kPart) {
        int m = std::min(kPart, n - at);
        Gather(w, bu + uint32_t(at) * uint32_t(w.du), bv + uint32_t(at) * uint32_t(w.dv), m, texels);
        uint32_t* to = d + at;
        if (straight) {
            std::memcpy(to, texels, size_t(m) * sizeof(uint32_t));
            continue;
        }
        int a = std::clamp(oa - at, 0, m), b = std::clamp(ob - at, a, m);
        OverRun(to, texels, a, tint);
        std::memcpy(to + a, texels + a, size_t(b - a) * sizeof(uint32_t));
        OverRun(to + b, texels + b, m - b, tint);
    }
}

}  // namespace

void SoftBlit::Transform(PixelView dst, PixelBox box, const TexelView& src, const Rect& texels,
                         const Affine2D& m, Tint tint, bool nearest) {
    if (box.Empty() || tint.IsClear()) return;
    int loX = std::max(src.x0, ToPixel(std::floor(texels.x)));
    int hiX = std::min(src.x1, ToPixel(std::ceil(texels.x + texels.w))) - 1;
    int loY = std::max(src.y0, ToPixel(std::floor(texels.y)));
    int hiY = std::min(src.y1, ToPixel(std::ceil(texels.y + texels.h))) - 1;
    if (hiX < loX || hiY < loY) return;
    float u0 = texels.x, u1 = texels.x + texels.w, v0 = texels.y, v1 = texels.y + texels.h;
    bool straight = src.opaque && tint.IsWhite();
    // Along a row the sample point (texel centres at i + 0.5 taken off) moves by a fixed step: it is
    // walked in 16.16 fixed point, and so are the limits it must stay inside.
    constexpr float kOne = 65536.0f;
    auto fixed = [](float v) { return static_cast<int32_t>(std::lround(v * kOne)); };
    const int32_t inU0 = fixed(u0 - 0.5f), inU1 = fixed(u1 - 0.5f);
    const int32_t inV0 = fixed(v0 - 0.5f), inV1 = fixed(v1 - 0.5f);
    // The pixels drawn: those whose sample falls inside the rect, and, from the nearest texel, whose
    // texel lies in the picture's visible box (the rest read transparent texels, which leave the target
    // as it is: a picture's clear margin is not walked at all).
    int64_t drawU0 = inU0, drawU1 = inU1, drawV0 = inV0, drawV1 = inV1;
    if (nearest && (src.visible || src.spans)) {
        // (The whole picture's box, when known, bounds the rows' read here as well.)
        struct {
            int x0, y0, x1, y1;
        } v{src.vx0, src.vy0, src.vx1, src.vy1};
        if (!src.visible) TexelScan::VisibleBox(src.spans, loY, hiY, v.x0, v.y0, v.x1, v.y1);
        if (v.x1 <= v.x0) return;
        // A sample's texel is (s + 1/2) >> 16, clamped to [lo, hi]: it is left of column c when s < c - 1/2
        // (and c > lo, else the clamp could bring it back), right of column c - 1 when s >= c - 1/2.
        constexpr int64_t kHalf = 32768;
        if (v.x0 > loX) drawU0 = std::max(drawU0, int64_t(v.x0) * 65536 - kHalf);
        if (v.x1 <= hiX) drawU1 = std::min(drawU1, int64_t(v.x1) * 65536 - kHalf);
        if (v.y0 > loY) drawV0 = std::max(drawV0, int64_t(v.y0) * 65536 - kHalf);
        if (v.y1 <= hiY) drawV1 = std::min(drawV1, int64_t(v.y1) * 65536 - kHalf);
    }
    const int32_t du = fixed(m.a), dv = fixed(m.b);
    const int32_t aheadU = fixed(m.c * kAhead), aheadV = fixed(m.d * kAhead);
    const int32_t lowU = loX << 16, highU = hiX << 16, lowV = loY << 16, highV = hiY << 16;
    auto tap = [](int32_t s, int32_t low, int32_t high, int lo, int hi) -> Tap {
        if (s <= low) return {lo, 0};
        if (s >= high) return hi > lo ? Tap{hi - 1, 256} : Tap{hi, 0};
        return {s >> 16, uint32_t(s >> 8) & 0xFF};
    };
    const NearestWalk walk = WalkOf(src, du, dv, m.c * kAhead, m.d * kAhead);
    // Where an untinted picture is known opaque, the pixels that read it are copied, not blended.
    // Whether a sample inside the texels' rect always lands on a texel of the picture (no row needs the
    // RowInside test): not when the rect reaches past the picture, whose edge texels are then stretched.
    const bool alwaysInside = ((inU0 + 32768) >> 16) >= loX && ((inU1 + 32767) >> 16) <= hiX &&
                              ((inV0 + 32768) >> 16) >= loY && ((inV1 + 32767) >> 16) <= hiY;
    const bool opaqueBox = tint.IsWhite() && !straight && src.ox1 > src.ox0 && src.oy1 > src.oy0;
    const int64_t boxU0 = int64_t(src.ox0) << 16, boxU1 = int64_t(src.ox1) << 16;
    const int64_t boxV0 = int64_t(src.oy0) << 16, boxV1 = int64_t(src.oy1) << 16;
    for (int y = box.y0; y < box.y1; ++y) {
        float py = float(y) + 0.5f;
        // Along the row, texel u = a * px + (c * py + tx) and v = b * px + (d * py + ty), walked from the
        // row's column 0 whatever part of the row is drawn: a pixel samples the same texel when only a
        // clipped part of the picture is drawn again.
        float mu = m.c * py + m.tx, mv = m.d * py + m.ty;
        const double startU = (double(m.a) * 0.5 + mu - 0.5) * kOne,
                     startV = (double(m.b) * 0.5 + mv - 0.5) * kOne;
        // A walk that starts further off than a row's pixels can step (2^15 of at most 2^31) never meets
        // the picture (nor does one from nowhere, NaN).
        constexpr double kFar = 140737488355328.0;  // 2^47
        if (!(std::fabs(startU) < kFar && std::fabs(startV) < kFar)) continue;
        const int64_t originU = RoundHalfAway(startU), originV = RoundHalfAway(startV);
        // The pixels inside (the inside of a quad is convex).
        int first = box.x0, end = box.x1;
        Within(originU, du, drawU0, drawU1, first, end);
        Within(originV, dv, drawV0, drawV1, first, end);
        if (first >= end) continue;
        int32_t su = int32_t(originU + int64_t(first) * du), sv = int32_t(originV + int64_t(first) * dv);
        uint32_t* d = Row(dst, y) + first;
        if (y + kAhead < box.y1) Prefetch(d + kAhead * dst.pitch, end - first);
        if (nearest && vectors &&
            (alwaysInside || RowInside(su + 32768, sv + 32768, du, dv, end - first, loX, hiX, loY, hiY))) {
            // The texels ahead are asked for as the walk goes.
            int oa = first, ob = first;
            if (opaqueBox) {
                ob = end;
                Within(originU + 32768, du, boxU0, boxU1, oa, ob);
                Within(originV + 32768, dv, boxV0, boxV1, oa, ob);
            }
            NearestRow(d, end - first, walk, uint32_t(su + 32768), uint32_t(sv + 32768), tint, straight,
                       oa - first, ob - first);
            continue;
        }
        if (y + kAhead < box.y1) {
            // The next rows cover about the same columns and texels a little further on.
            int32_t au = su + aheadU, av = sv + aheadV;
            if (nearest) {
                // (A prefetch never faults: the address is not clamped to the picture, only computed
                // as a number.)
                const uintptr_t base = reinterpret_cast<uintptr_t>(src.pixels);
                const int64_t pitch = src.pitch;
                for (int x = first; x < end; x += 16, au += 16 * du, av += 16 * dv)
                    __builtin_prefetch(reinterpret_cast<const void*>(
                        base + uintptr_t((((av + 32768) >> 16) * pitch + ((au + 32768) >> 16)) * 4)));
            } else {
                for (int x = first; x < end; x += 16, au += 16 * du, av += 16 * dv) {
                    int tx = std::clamp((au + 32768) >> 16, loX, hiX),
                        ty = std::clamp((av + 32768) >> 16, loY, hiY);
                    __builtin_prefetch(Row(src, ty) + tx);
                    if (ty < hiY) __builtin_prefetch(Row(src, ty + 1) + tx);
                }
            }
        }
        if (nearest) {
            // The texel under the pixel's centre (the sample point is half a texel short of it). The
            // source is read through locals: a store to the target could alias the view's fields.
            const uint32_t* texel = src.pixels;
            const size_t pitch = size_t(src.pitch);
            const uint16_t* spans = src.spans;
            // The texel there, or 0 (transparent) without reading it when it lies outside its row's span.
            auto at = [&](int32_t u, int32_t v) -> uint32_t {
                int tx = std::clamp((u + 32768) >> 16, loX, hiX),
                    ty = std::clamp((v + 32768) >> 16, loY, hiY);
                if (spans && (tx < spans[2 * ty] || tx >= spans[2 * ty + 1])) return 0;
                return texel[size_t(ty) * pitch + size_t(tx)];
            };
            if (straight) {
                for (int x = first; x < end; ++x, su += du, sv += dv) *d++ = at(su, sv);
            } else if (tint.IsWhite()) {
                for (int x = first; x < end; ++x, ++d, su += du, sv += dv) *d = Over(at(su, sv), *d);
            } else {
                for (int x = first; x < end; ++x, ++d, su += du, sv += dv)
                    *d = Over(Tinted(at(su, sv), tint), *d);
            }
            continue;
        }
        for (int x = first; x < end; ++x, ++d, su += du, sv += dv) {
            Tap tx = tap(su, lowU, highU, loX, hiX), ty = tap(sv, lowV, highV, loY, hiY);
            const uint32_t* r0 = Row(src, ty.index);
            Put(d, Sample(r0, ty.weight ? r0 + src.pitch : r0, tx.index, tx.weight, ty.weight), tint,
                straight);
        }
    }
}

}  // namespace engine
