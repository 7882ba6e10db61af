#include "engine/render/BlitRows.h"

#include <algorithm>
#include <cstring>

#include "engine/render/BlitOver.h"
#include "engine/render/PixelFill.h"

namespace engine {

#if defined(__SSE2__)
using namespace blit;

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

// The lanes of the weights of taps k and k1.
inline __m128i Weights(const uint64_t* lanes, int k, int k1) {
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lanes + k)),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(lanes + k1)));
}

// Pixels k and k1 of a row, weighed by the lanes `w` of their taps.
inline __m128i Two(const uint32_t* r0, const uint32_t* r1, bool vertical, __m128i wy, __m128i wy0,
                   const Tap* taps, __m128i w, int k, int k1) {
    if (!vertical) {
        // On one texel row: the two texel pairs interleaved, so that one unpack gives both left texels
        // and another both right ones (the lanes Blend would make of them).
        __m128i p = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + taps[k].index));
        __m128i q = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + taps[k1].index));
        __m128i pq = _mm_unpacklo_epi32(p, q), z = _mm_setzero_si128();
        __m128i left = _mm_unpacklo_epi8(pq, z), right = _mm_unpackhi_epi8(pq, z);
        __m128i wl = _mm_sub_epi16(_mm_set1_epi16(256), w);
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(left, wl), _mm_mullo_epi16(right, w)), 8);
    }
    return Blend(Column(r0, r1, taps[k].index, wy, wy0), Column(r0, r1, taps[k1].index, wy, wy0), w);
}

// Pixels k .. k + m - 1 (m of 1 to 4) of a row on one texel row, four lanes (a short group repeats its
// last tap in the lanes it does not fill, so they are of the same kind as the pixels it has).
inline __m128i Group(const uint32_t* row, const Tap* taps, const uint64_t* lanes, int k, int m) {
    int k1 = k + (m > 1 ? 1 : 0), k2 = k + (m > 2 ? 2 : m - 1), k3 = k + m - 1;
    __m128i z = _mm_setzero_si128();
    __m128i a = Two(row, row, false, z, z, taps, Weights(lanes, k, k1), k, k1);
    __m128i b = Two(row, row, false, z, z, taps, Weights(lanes, k2, k3), k2, k3);
    return _mm_packus_epi16(a, b);
}

// The first m (1 to 3) pixels at p, in the low lanes.
inline __m128i LoadSome(const uint32_t* p, int m) {
    if (m == 1) return _mm_cvtsi32_si128(int(p[0]));
    __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    return m == 2 ? two : _mm_unpacklo_epi64(two, _mm_cvtsi32_si128(int(p[2])));
}
inline void StoreSome(uint32_t* p, __m128i v, int m) {
    if (m == 1) {
        p[0] = uint32_t(_mm_cvtsi128_si32(v));
        return;
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
    if (m == 3) p[2] = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(v, 8)));
}

// Pixels [from, to) of a row on one texel row, four at a time and the last few together; groups of four
// may run on up to `limit` (pixels drawn over again afterwards). A group inside [s0, s1) samples opaque
// texels under an opaque tint and is stored; the others are blended (which leaves an opaque sample as it
// is, so a group across the edge of [s0, s1) is simply blended).
template <bool white>
void AcrossRun(const uint32_t* row, const Tap* taps, const uint64_t* lanes, int from, int to, int limit,
               int s0, int s1, __m128i t, uint32_t* d) {
    auto blend = [&](__m128i s, __m128i under) {
        if (white) {
            // Four opaque samples hide the target (the inside of most pictures).
            if ((_mm_movemask_epi8(_mm_cmpeq_epi8(s, _mm_set1_epi32(-1))) & 0x8888) == 0x8888) return s;
        } else {
            s = Tint4(s, t);
        }
        return Over4(s, under);
    };
    // (Four transparent samples leave the target as it is: much of a picture between its outlines.)
    auto clear = [](__m128i s) {
        return _mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) == 0xFFFF;
    };
    int k = from;
    for (; k + 4 <= to || (k < to && k + 4 <= limit); k += 4) {
        __m128i s = Group(row, taps, lanes, k, 4);
        __m128i* to4 = reinterpret_cast<__m128i*>(d + k);
        if (k >= s0 && k + 4 <= s1)
            _mm_storeu_si128(to4, white ? s : Tint4(s, t));
        else if (!clear(s))
            _mm_storeu_si128(to4, blend(s, _mm_loadu_si128(to4)));
    }
    if (k < to) {
        int m = to - k;
        __m128i s = Group(row, taps, lanes, k, m);
        if (!clear(s)) StoreSome(d + k, blend(s, LoadSome(d + k, m)), m);
    }
}

template <bool white>
void AcrossRow(const uint32_t* row, const Tap* taps, const uint64_t* lanes, int n, int s0, int s1, int f0,
               int f1, __m128i t, uint32_t* d) {
    if (f1 <= f0) {
        AcrossRun<white>(row, taps, lanes, 0, n, n, s0, s1, t, d);
        return;
    }
    // Around the fill, drawn last: the fours before it may run on into it, and those after it begin
    // inside it where it is wide enough that the row ends on a whole four.
    AcrossRun<white>(row, taps, lanes, 0, f0, f1, s0, s1, t, d);
    int after = f1 - (4 - (n - f1) % 4) % 4;
    AcrossRun<white>(row, taps, lanes, after >= f0 ? after : f1, n, n, s0, s1, t, d);
    uint32_t c = row[taps[f0].index];
    FillPixels(d + f0, f1 - f0, white ? c : uint32_t(_mm_cvtsi128_si32(Tint4(_mm_cvtsi32_si128(int(c)), t))));
}

}  // namespace

bool BlitRows::Available() {
    return true;
}

void BlitRows::Across(const uint32_t* row, const Tap* taps, const uint64_t* lanes, int n, int s0, int s1,
                      int f0, int f1, const Tint& tint, uint32_t* d) {
    if (tint.IsWhite())
        AcrossRow<true>(row, taps, lanes, n, s0, s1, f0, f1, _mm_setzero_si128(), d);
    else
        AcrossRow<false>(row, taps, lanes, n, s0, s1, f0, f1, TintLanes(tint), d);
}

void BlitRows::Sample(const uint32_t* r0, const uint32_t* r1, uint32_t wy, const Tap* taps,
                      const uint64_t* lanes, int n, uint32_t* out) {
    bool vertical = wy != 0;
    __m128i w1 = _mm_set1_epi16(short(wy)), w0 = _mm_set1_epi16(short(256 - wy));
    int k = 0;
    auto four = [&](bool across) {
        for (; k + 4 <= n; k += 4) {
            // (the weights of four taps are 32 bytes side by side: two loads)
            __m128i wa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes + k));
            __m128i wb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes + k + 2));
            __m128i a = Two(r0, r1, !across, w1, w0, taps, wa, k, k + 1);
            __m128i b = Two(r0, r1, !across, w1, w0, taps, wb, k + 2, k + 3);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(a, b));
        }
    };
    if (vertical)
        four(false);
    else
        four(true);
    for (; k < n; ++k) {
        __m128i a = Two(r0, r1, vertical, w1, w0, taps, Weights(lanes, k, k), k, k);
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
    // (Two copies of the loop: the untinted one, the common case, neither sets up nor tests a tint.)
    if (tint.IsWhite())
        OverRow(d, src, n, true, _mm_setzero_si128());
    else
        OverRow(d, src, n, false, TintLanes(tint));
}

void BlitRows::OverColour(uint32_t* d, int n, uint32_t colour) {
    // Over4 with the colour in every lane: what is left of the target under it is the same for all.
    const uint32_t a = colour >> 24;
    const __m128i s = _mm_set1_epi32(int(colour)), z = _mm_setzero_si128();
    const __m128i under = _mm_set1_epi16(short(256 - a - (a >> 7))),
                  opaque = _mm_set1_epi32(int(0xFF000000u));
    auto over = [&](__m128i dd) {
        __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dd, z), under), 8);
        __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dd, z), under), 8);
        return _mm_or_si128(_mm_add_epi32(s, _mm_packus_epi16(lo, hi)), opaque);
    };
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        __m128i* p = reinterpret_cast<__m128i*>(d + k);
        _mm_storeu_si128(p, over(_mm_loadu_si128(p)));
    }
    for (; k < n; ++k) d[k] = uint32_t(_mm_cvtsi128_si32(over(_mm_cvtsi32_si128(int(d[k])))));
}

#else  // no vector loops: SoftBlit keeps to its plain ones

bool BlitRows::Available() {
    return false;
}

void BlitRows::Sample(const uint32_t*, const uint32_t*, uint32_t, const Tap*, const uint64_t*, int,
                      uint32_t*) {}

void BlitRows::Across(const uint32_t*, const Tap*, const uint64_t*, int, int, int, int, int, const Tint&,
                      uint32_t*) {}

void BlitRows::Over(uint32_t*, const uint32_t*, int, const Tint&) {}

void BlitRows::OverColour(uint32_t*, int, uint32_t) {}

#endif

}  // namespace engine
