#include "engine/render/SoftBlit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/render/BlitRows.h"
#include "engine/render/RunRows.h"

namespace engine {
namespace {

bool vectors = BlitRows::Available();

constexpr uint32_t kOpaque = 0xFF000000u;

// Blending and filtering work on "wide" pixels: the four channels spread over 16-bit lanes of a 64-bit
// word (0x00AA00GG00RR00BB), so that one multiply weighs all four.
constexpr uint64_t kLanes = 0x00FF00FF00FF00FFull;
inline uint64_t Wide(uint32_t p) {
    uint64_t x = p;
    return (x | x << 24) & kLanes;
}
inline uint32_t Narrow(uint64_t w) {
    return static_cast<uint32_t>(w | w >> 24);
}
// The four channels of `p` times f / 256 (f in 0..256), two channels per multiply.
inline uint32_t Scale(uint32_t p, uint32_t f) {
    uint32_t rb = ((p & 0x00FF00FFu) * f >> 8) & 0x00FF00FFu;
    uint32_t ag = (((p >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
    return rb | ag;
}

// What is left of the target under a source of alpha `a`, as a Scale factor.
inline uint32_t Under(uint32_t a) {
    return 256 - a - (a >> 7);
}

// A premultiplied source over an opaque target pixel.
inline uint32_t Over(uint32_t s, uint32_t d) {
    uint32_t a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return d;
    return (s + Narrow(((Wide(d) * Under(a)) >> 8) & kLanes)) | kOpaque;
}

// Filtering takes two neighbouring texels at once: eight 16-bit lanes (GCC and Clang vector types, which
// become SSE2 on x86-64 and NEON on ARM), so a bilinear sample is a handful of vector operations.
using Lanes = uint16_t __attribute__((vector_size(16)));
using Bytes8 = uint8_t __attribute__((vector_size(8)));

// Texel i of a row, and i + 1 when `two`, widened.
inline Lanes Load(const uint32_t* row, int i, bool two) {
    Bytes8 b = {};
    if (two)
        std::memcpy(&b, row + i, 8);
    else
        std::memcpy(&b, row + i, 4);
    return __builtin_convertvector(b, Lanes);
}

// The texel between i and i + 1 (weight `wx` of i + 1, 0..256), between rows r0 and r1 (weight `wy` of
// r1). Reads texels i + 1 and row r1 only when they weigh something.
inline uint32_t Sample(const uint32_t* r0, const uint32_t* r1, int i, uint32_t wx, uint32_t wy) {
    if (wx == 0 && wy == 0) return r0[i];
    bool two = wx != 0;
    Lanes v = Load(r0, i, two);
    if (wy) {
        Lanes w = Load(r1, i, two);
        v = (v * uint16_t(256 - wy) + w * uint16_t(wy)) >> 8;
    }
    if (wx) {
        Lanes weights = {uint16_t(256 - wx), uint16_t(256 - wx), uint16_t(256 - wx), uint16_t(256 - wx),
                         uint16_t(wx),       uint16_t(wx),       uint16_t(wx),       uint16_t(wx)};
        v *= weights;
        v = (v + __builtin_shufflevector(v, v, 4, 5, 6, 7, 0, 1, 2, 3)) >> 8;
    }
    Bytes8 b = __builtin_convertvector(v, Bytes8);
    uint32_t out;
    std::memcpy(&out, &b, sizeof out);
    return out;
}

inline uint32_t Tinted(uint32_t p, const Tint& t) {
    uint32_t a = ((p >> 24) * t.a) >> 8;
    uint32_t r = (((p >> 16) & 0xFF) * t.r) >> 8;
    uint32_t g = (((p >> 8) & 0xFF) * t.g) >> 8;
    uint32_t b = ((p & 0xFF) * t.b) >> 8;
    return a << 24 | r << 16 | g << 8 | b;
}

// Row `y` of the target, indexed by the target's own columns (column `left` is the view's first pixel).
inline uint32_t* Row(PixelView v, int y) {
    return v.pixels + (static_cast<ptrdiff_t>(y - v.top) * v.pitch - v.left);
}
inline const uint32_t* Row(const TexelView& v, int y) {
    return v.pixels + static_cast<size_t>(y) * v.pitch;
}

// Asks for `n` pixels from `p` on ahead of their use. Drawing a small part of the screen again after the
// loop slept for a frame is bound by memory, not arithmetic: the rows of the target and of each picture
// are no longer cached, and a row's cache lines asked for together arrive together instead of one by one.
inline void Prefetch(const uint32_t* p, int n) {
    const char* c = reinterpret_cast<const char*>(p);
    for (int i = 0; i < n * 4; i += 64) __builtin_prefetch(c + i);
    if (n > 0) __builtin_prefetch(c + n * 4 - 1);
}
constexpr int kAhead = 2;  // rows

// The tap for a sample position `s` (texel units, texel centres at i + 0.5 already taken off), clamped
// to the texels [lo, hi].
inline Tap TapAt(float s, int lo, int hi) {
    if (!(s > float(lo))) return {lo, 0};
    if (s >= float(hi)) return hi > lo ? Tap{hi - 1, 256} : Tap{hi, 0};
    float f = std::floor(s);
    return {int(f), static_cast<uint32_t>((s - f) * 256.0f + 0.5f)};
}

// The range of pixel columns whose centres lie in [p0, p1).
inline void Centres(float p0, float p1, int& first, int& end) {
    first = ToPixel(std::ceil(p0 - 0.5f));
    end = ToPixel(std::ceil(p1 - 0.5f));
}

// Writes one sampled, tinted texel.
inline void Put(uint32_t* d, uint32_t p, const Tint& tint, bool straight) {
    if (straight) {
        *d = p;
        return;
    }
    if (!tint.IsWhite()) p = Tinted(p, tint);
    *d = Over(p, *d);
}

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

// Rows of a picture kept as runs, read back for one Stretch call: texels [first, end) of a row, at their
// own columns, so the result is indexed like a row of texels. Each of the two slots keeps the row it read
// last (an enlarged picture reads the same rows for several pixel rows).
struct RunScratch {
    std::vector<uint32_t> texels[2];
    int y[2] = {-1, -1};

    void Forget() { y[0] = y[1] = -1; }
    const uint32_t* Row(const RunRows& runs, int row, int first, int end, int slot) {
        std::vector<uint32_t>& t = texels[slot];
        if (y[slot] != row) {
            if (t.size() < size_t(end)) t.resize(size_t(end));
            runs.Decode(row, first, end - first, t.data() + first);
            y[slot] = row;
        }
        return t.data();
    }
};

// n premultiplied texels, tinted, over the target.
void BlendRow(uint32_t* d, const uint32_t* s, int n, const Tint& tint) {
    if (n <= 0) return;
    if (vectors) {
        BlitRows::Over(d, s, n, tint);
    } else if (tint.IsWhite()) {
        for (int i = 0; i < n; ++i) d[i] = Over(s[i], d[i]);
    } else {
        for (int i = 0; i < n; ++i) d[i] = Over(Tinted(s[i], tint), d[i]);
    }
}

// Texels [sx, sx + n) of a row kept as runs, tinted, over the target, read from the runs as they lie: a
// run of one colour is a fill (nothing at all when it is transparent, a plain fill when it is opaque),
// the texels kept one by one are blended as a row of texels is. The same pixels as the row read back
// and blended.
void RunRow(uint32_t* d, const RunRows& runs, int row, int sx, int n, const Tint& tint) {
    const bool white = tint.IsWhite();
    runs.Walk(row, sx, n, [&](int at, int count, const uint32_t* texels, uint32_t colour) {
        uint32_t* to = d + at;
        if (texels) {
            BlendRow(to, texels, count, tint);
            return;
        }
        uint32_t c = white ? colour : Tinted(colour, tint);
        uint32_t a = c >> 24;
        if (a == 0) return;
        if (a == 255) {
            std::fill_n(to, count, c);
            return;
        }
        uint32_t under = Under(a);
        for (int i = 0; i < count; ++i) to[i] = (c + Scale(to[i], under)) | kOpaque;
    });
}

}  // namespace

bool SoftBlit::UseVectors(bool on) {
    bool was = vectors;
    vectors = on && BlitRows::Available();
    return was;
}

PixelBox PixelBox::Intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

Tint Tint::From(Color c) {
    auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    float a = unit(c.a);
    auto fix = [](float v) { return static_cast<uint32_t>(std::lround(v * 256.0f)); };
    return {fix(unit(c.r) * a), fix(unit(c.g) * a), fix(unit(c.b) * a), fix(a)};
}

uint32_t SoftBlit::Premultiply(Color c) {
    auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    float a = unit(c.a);
    auto ch = [](float v) { return static_cast<uint32_t>(std::lround(v * 255.0f)); };
    return ch(a) << 24 | ch(unit(c.r) * a) << 16 | ch(unit(c.g) * a) << 8 | ch(unit(c.b) * a);
}

void SoftBlit::Fill(PixelView dst, PixelBox box, uint32_t c) {
    if (box.Empty() || (c >> 24) == 0) return;
    int n = box.x1 - box.x0;
    if ((c >> 24) == 255) {
        for (int y = box.y0; y < box.y1; ++y) std::fill_n(Row(dst, y) + box.x0, n, c);
        return;
    }
    uint32_t under = Under(c >> 24);
    for (int y = box.y0; y < box.y1; ++y) {
        uint32_t* d = Row(dst, y) + box.x0;
        for (int i = 0; i < n; ++i) d[i] = (c + Scale(d[i], under)) | kOpaque;
    }
}

void SoftBlit::Copy(PixelView dst, PixelBox box, const TexelView& src, int sx, int sy, Tint tint) {
    if (box.Empty() || tint.IsClear()) return;
    int n = box.x1 - box.x0;
    bool white = tint.IsWhite();
    for (int y = box.y0; y < box.y1; ++y) {
        uint32_t* d = Row(dst, y) + box.x0;
        int row = sy + (y - box.y0);
        if (src.runs) {
            if (white && src.opaque)  // straight into the target
                src.runs->Decode(row, sx, n, d);
            else
                RunRow(d, *src.runs, row, sx, n, tint);
            continue;
        }
        const uint32_t* s = Row(src, row) + sx;
        if (y + kAhead < box.y1) {
            Prefetch(d + kAhead * dst.pitch, n);
            Prefetch(s + kAhead * src.pitch, n);
        }
        if (white && src.opaque) {
            std::memcpy(d, s, size_t(n) * sizeof(uint32_t));
            continue;
        }
        // Only the row's visible columns, and the part known opaque as a plain copy.
        int lo = 0, hi = n;
        if (src.spans) {
            lo = std::clamp(int(src.spans[2 * row]) - sx, 0, n);
            hi = std::clamp(int(src.spans[2 * row + 1]) - sx, lo, n);
        }
        // Opaque texels under an opaque tint hide the target: copied (tinted), not blended.
        int a = lo, b = lo;
        if (tint.a == 256 && row >= src.oy0 && row < src.oy1) {
            a = std::clamp(src.ox0 - sx, lo, hi);
            b = std::clamp(src.ox1 - sx, a, hi);
        }
        BlendRow(d + lo, s + lo, a - lo, tint);
        if (b > a && white) {
            std::memcpy(d + a, s + a, size_t(b - a) * sizeof(uint32_t));
        } else if (b > a && vectors) {
            BlitRows::Tinted(d + a, s + a, b - a, tint);
        } else {
            for (int i = a; i < b; ++i) d[i] = Tinted(s[i], tint);
        }
        BlendRow(d + b, s + b, hi - b, tint);
    }
}

void SoftBlit::Stretch(PixelView dst, PixelBox box, const TexelView& src, const Rect& texels,
                       const Rect& pixels, Tint tint) {
    if (tint.IsClear() || pixels.w <= 0 || pixels.h <= 0) return;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    Centres(pixels.x, pixels.x + pixels.w, x0, x1);
    Centres(pixels.y, pixels.y + pixels.h, y0, y1);
    PixelBox area = box.Intersect({x0, y0, x1, y1});
    if (area.Empty()) return;
    int loX = std::max(src.x0, ToPixel(std::floor(texels.x)));
    int hiX = std::min(src.x1, ToPixel(std::ceil(texels.x + texels.w))) - 1;
    int loY = std::max(src.y0, ToPixel(std::floor(texels.y)));
    int hiY = std::min(src.y1, ToPixel(std::ceil(texels.y + texels.h))) - 1;
    if (hiX < loX || hiY < loY) return;

    static std::vector<Tap> columns;
    static std::vector<uint64_t> lanes;  // the columns' weights, for the vector loops
    static std::vector<uint32_t> samples;
    columns.resize(size_t(area.x1 - area.x0));
    float sxScale = texels.w / pixels.w, syScale = texels.h / pixels.h;
    for (int x = area.x0; x < area.x1; ++x)
        columns[size_t(x - area.x0)] =
            TapAt(texels.x + (float(x) + 0.5f - pixels.x) * sxScale - 0.5f, loX, hiX);
    // The vector loops read texel index + 1 of every tap: there is one when the rect is two texels wide.
    bool wide = vectors && hiX > loX;
    if (wide) {
        lanes.resize(columns.size());
        samples.resize(columns.size());
        for (size_t k = 0; k < columns.size(); ++k) lanes[k] = BlitRows::Lanes(columns[k].weight);
    }
    bool straight = src.opaque && tint.IsWhite();
    int firstTexel = columns.front().index, texelSpan = columns.back().index + 2 - firstTexel;
    int runEnd = std::min(src.x1, firstTexel + texelSpan);  // the texels read of a row kept as runs
    static RunScratch runScratch;
    runScratch.Forget();
    // The columns that sample opaque texels only, where a row does (a run: the taps only move right).
    auto left = [&](const Tap& c) { return c.index < src.ox0; };
    auto inside = [&](const Tap& c) { return c.index + (c.weight ? 1 : 0) < src.ox1; };
    size_t solidFirst = size_t(std::partition_point(columns.begin(), columns.end(), left) - columns.begin());
    size_t solidEnd = size_t(std::partition_point(columns.begin() + long(solidFirst), columns.end(), inside) -
                             columns.begin());
    int spanLo = -1, spanHi = -1;
    size_t spanFirst = 0, spanEnd = 0;
    for (int y = area.y0; y < area.y1; ++y) {
        Tap row = TapAt(texels.y + (float(y) + 0.5f - pixels.y) * syScale - 0.5f, loY, hiY);
        const uint32_t* r0 = nullptr;
        const uint32_t* r1 = nullptr;
        if (src.runs) {
            r0 = runScratch.Row(*src.runs, row.index, firstTexel, runEnd, 0);
            r1 = row.weight ? runScratch.Row(*src.runs, row.index + 1, firstTexel, runEnd, 1) : r0;
        } else {
            r0 = Row(src, row.index);
            r1 = row.weight ? Row(src, row.index + 1) : r0;
        }
        uint32_t* d = Row(dst, y) + area.x0;
        if (!src.runs && y + kAhead < area.y1) {
            Tap ahead = TapAt(texels.y + (float(y + kAhead) + 0.5f - pixels.y) * syScale - 0.5f, loY, hiY);
            Prefetch(d + kAhead * dst.pitch, area.x1 - area.x0);
            Prefetch(Row(src, ahead.index) + firstTexel, std::min(texelSpan, hiX + 1 - firstTexel));
            if (ahead.weight)
                Prefetch(Row(src, ahead.index + 1) + firstTexel, std::min(texelSpan, hiX + 1 - firstTexel));
        }
        // Only the columns that reach a visible texel of the rows read (the rows of a picture often
        // share their span: the last one's columns are kept).
        size_t first = 0, end = columns.size();
        if (src.spans) {
            int lo = src.spans[2 * row.index], hi = src.spans[2 * row.index + 1];
            if (row.weight) {
                lo = std::min(lo, int(src.spans[2 * row.index + 2]));
                hi = std::max(hi, int(src.spans[2 * row.index + 3]));
            }
            if (lo >= hi) continue;
            if (lo != spanLo || hi != spanHi) {
                auto reaches = [lo](const Tap& c) { return c.index + (c.weight ? 1 : 0) < lo; };
                spanFirst =
                    size_t(std::partition_point(columns.begin(), columns.end(), reaches) - columns.begin());
                spanEnd = size_t(std::partition_point(columns.begin() + long(spanFirst), columns.end(),
                                                      [hi](const Tap& c) { return c.index < hi; }) -
                                 columns.begin());
                spanLo = lo;
                spanHi = hi;
            }
            first = spanFirst;
            end = spanEnd;
        }
        // Inside the texels known opaque a sample is opaque too, and stays so under an opaque tint: it is
        // stored, the target not read.
        bool solidRow = tint.a == 256 && row.index >= src.oy0 && row.index + (row.weight ? 1 : 0) < src.oy1;
        if (wide) {
            // The columns over opaque texels are a run: sampled into the target; the rest blended.
            size_t s0 = end, s1 = end;
            if (straight) {
                s0 = first;
            } else if (solidRow) {
                s0 = std::clamp(solidFirst, first, end);
                s1 = std::clamp(solidEnd, s0, end);
            }
            auto blend = [&](size_t a, size_t b) {
                if (b <= a) return;
                BlitRows::Sample(r0, r1, row.weight, &columns[a], &lanes[a], int(b - a), samples.data());
                BlitRows::Over(d + a, samples.data(), int(b - a), tint);
            };
            blend(first, s0);
            if (s1 > s0) {
                BlitRows::Sample(r0, r1, row.weight, &columns[s0], &lanes[s0], int(s1 - s0), d + s0);
                if (!tint.IsWhite()) BlitRows::Tinted(d + s0, d + s0, int(s1 - s0), tint);
            }
            blend(s1, end);
            continue;
        }
        for (size_t k = first; k < end; ++k) {
            const Tap& c = columns[k];
            // A row that lands on a texel row (a card turning is squeezed across only) reads one row.
            uint32_t p = Sample(r0, r1, c.index, c.weight, row.weight);
            if (solidRow && c.index >= src.ox0 && c.index + (c.weight ? 1 : 0) < src.ox1)
                d[k] = tint.IsWhite() ? p : Tinted(p, tint);
            else
                Put(d + k, p, tint, straight);
        }
    }
}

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
