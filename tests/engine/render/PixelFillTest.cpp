// FillPixels sets exactly the pixels it is given, whatever their count and alignment: the vector steps,
// the fours after them and the last store that overlaps them must neither leave a pixel out nor run past.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/PixelFill.h"

using namespace engine;

namespace {

TEST(PixelFillTest, FillsExactlyTheRunAtEveryLengthAndOffset) {
    constexpr uint32_t kBefore = 0x11223344u, kColour = 0xFF806040u;
    for (int offset = 0; offset < 4; ++offset) {
        for (int n = 0; n <= 41; ++n) {
            std::vector<uint32_t> row(size_t(offset + n + 8), kBefore);
            FillPixels(row.data() + offset, n, kColour);
            for (int i = 0; i < int(row.size()); ++i) {
                bool inside = i >= offset && i < offset + n;
                ASSERT_EQ(row[size_t(i)], inside ? kColour : kBefore)
                    << "pixel " << i << " of a run of " << n << " from " << offset;
            }
        }
    }
}

}  // namespace
