#pragma once
// The blend of premultiplied texels over the opaque target four pixels at a time (SSE2, always there on
// x86-64): BlitRows' row loops, and the short runs of a turned picture (SoftBlitTransform), which inline it.
// Only those two files include it; on other machines it is empty and they keep to their plain loops.
#include <cstdint>

#include "engine/render/SoftBlit.h"

#if defined(__SSE2__)
#include <emmintrin.h>

namespace engine {
namespace blit {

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

// n premultiplied texels `src` times the tint's lanes `t` (none when `white`) over the opaque target `d`.
inline void OverRow(uint32_t* d, const uint32_t* src, int n, bool white, __m128i t) {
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

}  // namespace blit
}  // namespace engine

#endif
