#include "engine/render/WholeFrameAhead.h"

#include <future>

namespace engine {
namespace {

struct Ahead {
    int w = 0, h = 0;
    std::future<std::vector<uint32_t>> pixels;
};

Ahead& TheAhead() {
    static Ahead ahead;
    return ahead;
}

}  // namespace

void WholeFrameAhead::Start(int w, int h) {
    Clear();
    if (w <= 0 || h <= 0) return;
    Ahead& a = TheAhead();
    a.w = w;
    a.h = h;
    const size_t count = size_t(w) * size_t(h);
    a.pixels = std::async(std::launch::async, [count] { return std::vector<uint32_t>(count, kFill); });
}

bool WholeFrameAhead::Take(int w, int h, std::vector<uint32_t>& pixels) {
    Ahead& a = TheAhead();
    if (!a.pixels.valid()) return false;
    std::vector<uint32_t> made = a.pixels.get();
    if (a.w != w || a.h != h) return false;  // the window came out another size: freed here
    pixels.swap(made);
    return true;
}

void WholeFrameAhead::Clear() {
    Ahead& a = TheAhead();
    if (a.pixels.valid()) a.pixels.get();
}

}  // namespace engine
