#pragma once
// The per-pixel helpers the software renderer's loops share (SoftBlit.cpp, SoftBlitStretch.cpp,
// SoftBlitTransform.cpp): blending, bilinear sampling, tinting and prefetching on 0xAARRGGBB pixels. Only
// those files include it; they are all built at -O3, so these inline into their loops.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/render/BlitRows.h"
#include "engine/render/SoftBlit.h"

namespace engine {
namespace pixels {

// The several-pixels-at-a-time loops are on (SoftBlit::UseVectors).
extern bool vectors;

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
    // (Between lo and hi: for the usual lo of 0 or more the floor is the whole part, without libm's floor.)
    float f = s > 0.0f ? float(int(s)) : std::floor(s);
    return {int(f), static_cast<uint32_t>((s - f) * 256.0f + 0.5f)};
}

// std::llround without the call into libm (a couple of them a row): the same result for every value.
inline int64_t RoundHalfAway(double x) {
    if (!(std::fabs(x) < 4503599627370496.0)) return std::llround(x);  // 2^52: no fraction left, or NaN
    int64_t i = static_cast<int64_t>(x);                               // towards zero
    double f = x - double(i);                                          // exact
    return i + (f >= 0.5) - (f <= -0.5);
}

// ToPixel(std::ceil(x)) without a call into libm (a few a row of a turned picture): the same for every x.
inline int CeilPixel(float x) {
    if (!(std::fabs(x) < 8388608.0f)) return ToPixel(std::ceil(x));  // 2^23 on: whole already; or NaN
    int i = static_cast<int>(x);                                     // towards zero
    return i + (static_cast<float>(i) < x ? 1 : 0);
}

// The range of pixel columns whose centres lie in [p0, p1).
inline void Centres(float p0, float p1, int& first, int& end) {
    first = CeilPixel(p0 - 0.5f);
    end = CeilPixel(p1 - 0.5f);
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

}  // namespace pixels
}  // namespace engine
