/*
 * Keeps at most one prepared buffer in a static without a lock, so Make, Take and Clear must not
 * overlap.
 */
#include "engine/render/WholeFrameAhead.h"

#include <cstddef>

namespace engine {
namespace {

struct Ahead {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
};

Ahead& TheAhead() {
    static Ahead ahead;
    return ahead;
}

}  // namespace

void WholeFrameAhead::Make(int w, int h) {
    Clear();
    if (w <= 0 || h <= 0) return;
    Ahead& a = TheAhead();
    a.pixels.assign(size_t(w) * size_t(h), kFill);
    a.w = w;
    a.h = h;
}

bool WholeFrameAhead::Take(int w, int h, std::vector<uint32_t>& pixels) {
    Ahead& a = TheAhead();
    std::vector<uint32_t> made;
    // Moved out before the size check, so a second Take finds nothing whatever the outcome.
    made.swap(a.pixels);
    const bool fits = !made.empty() && a.w == w && a.h == h;
    a.w = a.h = 0;
    if (fits) pixels.swap(made);  // else the window came out another size: freed here
    return fits;
}

void WholeFrameAhead::Clear() {
    Ahead& a = TheAhead();
    // Swapping with a temporary frees the memory; clear() would keep the capacity.
    std::vector<uint32_t>().swap(a.pixels);
    a.w = a.h = 0;
}

}  // namespace engine
