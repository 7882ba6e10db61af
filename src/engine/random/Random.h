#pragma once
// Random: the one shared uniform generator of the process. It is seeded from the system at first use;
// Seed(n) (the app's --seed) makes a run repeatable. Main thread only.
#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(uint32_t seed);
    // A uniform integer with minInclusive <= n < maxExclusive; minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A uniform float in [0, 1).
    static float Value();
};

}  // namespace engine
