/*
 * Draws uniform numbers from one Mersenne Twister shared by all callers, so each draw moves the
 * sequence on.
 */
#include "engine/random/Random.h"

#include <random>

namespace engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}

}  // namespace

void Random::Seed(uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both its ends, hence the minus one: Range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Generator());
}

float Random::Value() {
    std::uniform_real_distribution<float> dist(0.0f, 1.0f);
    float v = dist(Generator());
    return v < 1.0f ? v : 0.0f;  // some library versions can return the upper end
}

}  // namespace engine
