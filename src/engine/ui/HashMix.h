#pragma once
// The hash mixing of the UI's fingerprints (what a frame shows, what a graphic shows, what a layout
// depends on). Run for every graphic several times a frame, so always inlined, also where the file is
// built for size.
#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/scene/Math.h"

namespace engine {

[[gnu::always_inline]] inline size_t HashMix(size_t h, size_t v) {
    return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}
// A float by its bits (a hash of its value would cost a call per float).
[[gnu::always_inline]] inline size_t HashBits(float f) {
    return std::bit_cast<uint32_t>(f);
}
// Two floats in one word (one mix for both).
[[gnu::always_inline]] inline size_t HashPair(float a, float b) {
    return size_t(std::bit_cast<uint32_t>(a)) | size_t(std::bit_cast<uint32_t>(b)) << 32;
}
[[gnu::always_inline]] inline size_t HashMixRect(size_t h, const Rect& r) {
    return HashMix(HashMix(h, HashPair(r.x, r.y)), HashPair(r.w, r.h));
}

}  // namespace engine
