// SoftBlit::Transform: a picture under any affine mapping (tilted, mirrored), bilinear or nearest.
#include <algorithm>
#include <cmath>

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
            return int32_t(std::llround(origin * kOne) + int64_t(first) * step);  // inside: texel range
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
            int32_t au = su + fixed(m.c * kAhead), av = sv + fixed(m.d * kAhead);
            for (int x = first; x < end; x += 16, au += 16 * du, av += 16 * dv) {
                int tx = std::clamp((au + 32768) >> 16, loX, hiX),
                    ty = std::clamp((av + 32768) >> 16, loY, hiY);
                __builtin_prefetch(Row(src, ty) + tx);
                if (!nearest && ty < hiY) __builtin_prefetch(Row(src, ty + 1) + tx);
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
