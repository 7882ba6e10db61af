#include "engine/render/BlitRows.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

#if defined(__SSE2__)
namespace {

// Texels i and i + 1 of a row, as eight 16-bit lanes (the four channels of each).
inline __m128i Texels(const uint32_t* row, int i) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + i)), _mm_setzero_si128());
}

// The texels i, i + 1 of row r0, blended towards row r1 by wy (lanes of the weight).
inline __m128i Column(const uint32_t* r0, const uint32_t* r1, int i, __m128i wy, __m128i wy0) {
    __m128i a = Texels(r0, i), b = Texels(r1, i);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, wy0), _mm_mullo_epi16(b, wy)), 8);
}

// Two pixels from their texel pairs p and q (lanes: the left texel, then the right one), weighed by the
// lanes `w` of their two taps: eight lanes, the two pixels' channels.
inline __m128i Blend(__m128i p, __m128i q, __m128i w) {
    __m128i left = _mm_unpacklo_epi64(p, q), right = _mm_unpackhi_epi64(p, q);
    __m128i wl = _mm_sub_epi16(_mm_set1_epi16(256), w);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(left, wl), _mm_mullo_epi16(right, w)), 8);
}

// Pixels k and k + 1 of a row.
inline __m128i Two(const uint32_t* r0, const uint32_t* r1, bool vertical, __m128i wy, __m128i wy0,
                   const Tap* taps, const uint64_t* lanes, int k, int k1) {
    __m128i w = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lanes + k)),
                                   _mm_loadl_epi64(reinterpret_cast<const __m128i*>(lanes + k1)));
    if (!vertical) return Blend(Texels(r0, taps[k].index), Texels(r0, taps[k1].index), w);
    return Blend(Column(r0, r1, taps[k].index, wy, wy0), Column(r0, r1, taps[k1].index, wy, wy0), w);
}

// Four premultiplied pixels times the tint's lanes (B, G, R, A as they lie in memory).
inline __m128i Tint4(__m128i s, __m128i t) {
    __m128i z = _mm_setzero_si128();
    __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, z), t), 8);
    __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, z), t), 8);
    return _mm_packus_epi16(lo, hi);
}

// Four premultiplied pixels over four opaque target pixels (SoftBlit's Over, lane by lane).
inline __m128i Over4(__m128i s, __m128i d) {
    __m128i z = _mm_setzero_si128();
    __m128i a = _mm_srli_epi32(s, 24);
    __m128i under = _mm_sub_epi32(_mm_sub_epi32(_mm_set1_epi32(256), a), _mm_srli_epi32(a, 7));
    __m128i u01 = _mm_unpacklo_epi32(under, under), u23 = _mm_unpackhi_epi32(under, under);
    u01 = _mm_or_si128(u01, _mm_slli_epi32(u01, 16));
    u23 = _mm_or_si128(u23, _mm_slli_epi32(u23, 16));
    __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, z), u01), 8);
    __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, z), u23), 8);
    // (A transparent texel keeps the target: it is 0, and under it the target is scaled by 256 / 256.)
    return _mm_or_si128(_mm_add_epi32(s, _mm_packus_epi16(lo, hi)), _mm_set1_epi32(int(0xFF000000u)));
}

// The tint's lanes, two pixels of them.
inline __m128i TintLanes(const Tint& t) {
    return _mm_setr_epi16(short(t.b), short(t.g), short(t.r), short(t.a), short(t.b), short(t.g), short(t.r),
                          short(t.a));
}

}  // namespace

bool BlitRows::Available() {
    return true;
}

void BlitRows::Sample(const uint32_t* r0, const uint32_t* r1, uint32_t wy, const Tap* taps,
                      const uint64_t* lanes, int n, uint32_t* out) {
    bool vertical = wy != 0;
    __m128i w1 = _mm_set1_epi16(short(wy)), w0 = _mm_set1_epi16(short(256 - wy));
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        __m128i a = Two(r0, r1, vertical, w1, w0, taps, lanes, k, k + 1);
        __m128i b = Two(r0, r1, vertical, w1, w0, taps, lanes, k + 2, k + 3);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(a, b));
    }
    for (; k < n; ++k) {
        __m128i a = Two(r0, r1, vertical, w1, w0, taps, lanes, k, k);
        out[k] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(a, a)));
    }
}

void BlitRows::Tinted(uint32_t* d, const uint32_t* src, int n, const Tint& tint) {
    __m128i t = TintLanes(tint);
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), Tint4(s, t));
    }
    for (; k < n; ++k) d[k] = uint32_t(_mm_cvtsi128_si32(Tint4(_mm_cvtsi32_si128(int(src[k])), t)));
}

void BlitRows::Over(uint32_t* d, const uint32_t* src, int n, const Tint& tint) {
    bool white = tint.IsWhite();
    __m128i t = TintLanes(tint);
    auto four = [&](uint32_t* to, const uint32_t* from) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        // Four transparent texels leave the target as it is (much of a picture between its outlines).
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) == 0xFFFF) return;
        if (white) {
            // Four opaque texels hide the target (the inside of most pictures).
            if ((_mm_movemask_epi8(_mm_cmpeq_epi8(s, _mm_set1_epi32(-1))) & 0x8888) == 0x8888) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to), s);
                return;
            }
        } else {
            s = Tint4(s, t);
        }
        __m128i dd = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), Over4(s, dd));
    };
    int k = 0;
    for (; k + 4 <= n; k += 4) four(d + k, src + k);
    // The last one to three pixels: two, then one, in the low lanes (the others are 0 and not stored).
    auto some = [&](uint32_t* to, const uint32_t* from, bool two) {
        __m128i s =
            two ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from)) : _mm_cvtsi32_si128(int(*from));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) == 0xFFFF) return;
        if (!white) s = Tint4(s, t);
        __m128i dd =
            two ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(to)) : _mm_cvtsi32_si128(int(*to));
        __m128i out = Over4(s, dd);
        if (two)
            _mm_storel_epi64(reinterpret_cast<__m128i*>(to), out);
        else
            *to = uint32_t(_mm_cvtsi128_si32(out));
    };
    if (n - k >= 2) {
        some(d + k, src + k, true);
        k += 2;
    }
    if (k < n) some(d + k, src + k, false);
}

#else  // no vector loops: SoftBlit keeps to its plain ones

bool BlitRows::Available() {
    return false;
}

void BlitRows::Sample(const uint32_t*, const uint32_t*, uint32_t, const Tap*, const uint64_t*, int,
                      uint32_t*) {}

void BlitRows::Over(uint32_t*, const uint32_t*, int, const Tint&) {}

#endif

}  // namespace engine
