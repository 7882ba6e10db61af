// SoftBlit::Transform: a picture under any affine mapping (tilted, mirrored), bilinear or nearest.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/BlitOver.h"
#include "engine/render/BlitRows.h"
#include "engine/render/SoftBlit.h"
#include "engine/render/SoftPixels.h"

namespace engine {

using namespace pixels;

namespace {

// Pixel columns [first, end) that a linear function k * (x + 0.5) + m keeps inside [lo, hi).
void InsideRange(float k, float m, float lo, float hi, int& first, int& end) {
    if (std::fabs(k) < 1e-12f) {
        if (m < lo || m >= hi) end = first;  // never inside on this row
        return;
    }
    float a = (lo - m) / k, b = (hi - m) / k;
    if (a > b) std::swap(a, b);
    int f = 0, e = 0;
    Centres(a, b, f, e);
    first = std::max(first, f - 1);  // one more on each side; the exact test below decides
    end = std::min(end, e + 1);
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

// n texels tinted over the target: a run is a few pixels long, and the blend is inlined into it.
inline void OverRun(uint32_t* d, const uint32_t* s, int n, const Tint& tint) {
#if defined(__SSE2__)
    blit::OverRow(d, s, n, tint.IsWhite(), blit::TintLanes(tint));
#else
    BlitRows::Over(d, s, n, tint);
#endif
}

// n texels copied: a run of a turned picture is a few pixels long, too short to pay for a call to memcpy.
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

// How many pixels from the biased sample row bv on, stepping by dv, stay on its texel row (at most
// `most`). `inverse` is InverseOf(|dv|): the division, a few a row, is a multiply.
inline int RunOnRow(int32_t bv, int32_t dv, uint64_t inverse, int most) {
    int32_t ty = bv >> 16;
    uint32_t step = dv > 0 ? uint32_t(dv) : uint32_t(-int64_t(dv));
    uint32_t left;  // the pixels while bv + k * dv stays on the row are those with k * step <= left
    if (dv > 0)
        left = uint32_t(((int64_t(ty) + 1) << 16) - bv) - 1;  // to the next row: 0..65535
    else if (dv < 0)
        left = uint32_t(bv - int32_t(int64_t(ty) << 16));  // into this row: 0..65535
    else
        return most;
    if (step > left) return 1;
    // left / step for left < 2^16 and step <= left: (left * inverse) >> 32 is exact there.
    return std::min(most, int((left * inverse) >> 32) + 1);
}

// The multiplier that divides by `step` (1..2^31) in RunOnRow.
inline uint64_t InverseOf(uint32_t step) {
    return step ? (uint64_t(1) << 32) / step + 1 : 0;
}

// The texels [c, c + n) of row `ty`, side by side, onto n pixels: what lies outside the row's span is
// transparent and left alone, what lies in the opaque box under a white tint is copied, the rest blended.
void SideBySide(uint32_t* to, const TexelView& src, int ty, int c, int n, const Tint& tint, bool white) {
    const uint32_t* row = src.pixels + size_t(ty) * size_t(src.pitch);
    int a = c, b = c + n;
    if (src.spans) {
        a = std::max(a, int(src.spans[2 * ty]));
        b = std::min(b, int(src.spans[2 * ty + 1]));
        if (a >= b) return;
    }
    int oa = b, ob = b;
    if (white && ty >= src.oy0 && ty < src.oy1) {
        oa = std::clamp(src.ox0, a, b);
        ob = std::clamp(src.ox1, oa, b);
    }
    if (oa > a) OverRun(to + (a - c), row + a, oa - a, tint);
    if (ob > oa) CopyShort(to + (oa - c), row + oa, ob - oa);
    if (b > ob) OverRun(to + (ob - c), row + ob, b - ob, tint);
}

// n pixels of a row from their nearest texels, walked from the biased sample point (bu, bv) by (du, dv),
// every one inside the picture (RowInside), so no clamp is needed. A picture turned a little crosses a
// texel row only every few pixels: the pixels up to the next crossing read one texel row, and when the
// step along it is about one texel they read its texels side by side.
void NearestRow(uint32_t* d, int n, const TexelView& src, int32_t bu, int32_t bv, int32_t du, int32_t dv,
                const Tint& tint, bool straight) {
    constexpr int kPiece = 64;
    uint32_t texels[kPiece];
    const bool white = tint.IsWhite();
    const size_t pitch = size_t(src.pitch);
    const uint64_t inverse = InverseOf(dv > 0 ? uint32_t(dv) : uint32_t(-int64_t(dv)));
    int k = 0;
    while (k < n) {
        int run = RunOnRow(bv, dv, inverse, n - k);
        int32_t ty = bv >> 16;
        const uint32_t* row = src.pixels + size_t(ty) * pitch;
        uint32_t u = uint32_t(bu);  // inside the picture: not negative
        uint32_t first = u >> 16, last = (u + uint32_t(run - 1) * uint32_t(du)) >> 16;
        uint32_t* to = d + k;
        if (du > 0 && du < 2 * 65536 && last - first == uint32_t(run - 1)) {
            // A step of under two texels that moves by one texel at every pixel did so at each of them.
            if (straight)
                CopyShort(to, row + first, run);
            else
                SideBySide(to, src, ty, int(first), run, tint, white);
        } else if (straight) {
            for (int i = 0; i < run; ++i, u += uint32_t(du)) to[i] = row[u >> 16];
        } else {
            for (int at = 0; at < run; at += kPiece) {
                int m = std::min(kPiece, run - at);
                for (int i = 0; i < m; ++i, u += uint32_t(du)) texels[i] = row[u >> 16];
                OverRun(to + at, texels, m, tint);
            }
        }
        k += run;
        bu += run * du;
        bv += run * dv;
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
    const int32_t du = fixed(m.a), dv = fixed(m.b);
    const int32_t aheadU = fixed(m.c * kAhead), aheadV = fixed(m.d * kAhead);
    const int32_t lowU = loX << 16, highU = hiX << 16, lowV = loY << 16, highV = hiY << 16;
    auto tap = [](int32_t s, int32_t low, int32_t high, int lo, int hi) -> Tap {
        if (s <= low) return {lo, 0};
        if (s >= high) return hi > lo ? Tap{hi - 1, 256} : Tap{hi, 0};
        return {s >> 16, uint32_t(s >> 8) & 0xFF};
    };
    for (int y = box.y0; y < box.y1; ++y) {
        float py = float(y) + 0.5f;
        // Along the row, texel u = a * px + (c * py + tx) and v = b * px + (d * py + ty).
        float mu = m.c * py + m.tx, mv = m.d * py + m.ty;
        int first = box.x0, end = box.x1;
        InsideRange(m.a, mu, u0, u1, first, end);
        InsideRange(m.b, mv, v0, v1, first, end);
        if (first >= end) continue;
        // Walked from the row's column 0, whatever part of the row is drawn: a pixel samples the same
        // texel when only a clipped part of the picture is drawn again.
        auto walked = [&first](double origin, int32_t step) {
            return int32_t(RoundHalfAway(origin * kOne) + int64_t(first) * step);  // inside: texel range
        };
        int32_t su = walked(double(m.a) * 0.5 + mu - 0.5, du), sv = walked(double(m.b) * 0.5 + mv - 0.5, dv);
        // Trim the row to the pixels inside, by the same fixed-point test (the inside of a quad is convex).
        auto outside = [&](int32_t u, int32_t v) { return u < inU0 || u >= inU1 || v < inV0 || v >= inV1; };
        while (first < end && outside(su, sv)) {
            ++first;
            su += du;
            sv += dv;
        }
        while (end > first && outside(su + (end - 1 - first) * du, sv + (end - 1 - first) * dv)) --end;
        uint32_t* d = Row(dst, y) + first;
        if (y + kAhead < box.y1) {
            // The next rows cover about the same columns and texels a little further on.
            Prefetch(d + kAhead * dst.pitch, end - first);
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
        if (nearest && vectors &&
            RowInside(su + 32768, sv + 32768, du, dv, end - first, loX, hiX, loY, hiY)) {
            // No clamp is needed; the texels outside a row's span are 0 (transparent), read or not.
            NearestRow(d, end - first, src, su + 32768, sv + 32768, du, dv, tint, straight);
            continue;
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
