#pragma once
// FillPixels: a run of pixels set to one colour, the most common thing the software renderer writes (a
// background kept as runs of one colour is drawn again under whatever moves on it). Sixteen pixels a
// step with SSE2 (always there on x86-64), the last few with one store that overlaps those before them;
// a plain loop on other machines.
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

inline void FillPixels(uint32_t* d, ptrdiff_t n, uint32_t colour) {
#if defined(__SSE2__)
    if (n >= 4) {
        const __m128i v = _mm_set1_epi32(int(colour));
        auto store = [v](uint32_t* p) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); };
        ptrdiff_t i = 0;
        for (; i + 16 <= n; i += 16) {
            store(d + i);
            store(d + i + 4);
            store(d + i + 8);
            store(d + i + 12);
        }
        for (; i + 4 <= n; i += 4) store(d + i);
        if (i < n) store(d + n - 4);
        return;
    }
#endif
    for (ptrdiff_t i = 0; i < n; ++i) d[i] = colour;
}

}  // namespace engine
