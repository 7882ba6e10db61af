/*
 * Checks the hand-over of a pixel buffer made ahead: Make prepares one for a size, Take gives it
 * up only for that exact width and height, and Clear discards it. The calls are static, so what
 * one case leaves behind reaches the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/WholeFrameAhead.h"

using engine::WholeFrameAhead;

TEST(WholeFrameAhead, IsTakenOnceAndOnlyAtTheSizeItWasMadeFor) {
    struct Case {
        const char* what;
        int madeW, madeH;  // 0: none started
        int askedW, askedH;
        bool taken;
    } cases[] = {
        {"the planned size", 64, 48, 64, 48, true},
        {"a window fitted narrower", 64, 48, 32, 48, false},
        {"a window fitted lower", 64, 48, 64, 40, false},
        {"the same pixels turned", 64, 48, 48, 64, false},
        {"nothing made", 0, 0, 64, 48, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last row makes nothing and asks for 64 x 48, which the row before made but asked for
        // as 48 x 64: it passes only if a refused Take drops the buffer too.
        if (c.madeW > 0) WholeFrameAhead::Make(c.madeW, c.madeH);
        std::vector<uint32_t> pixels(3, 7u);  // a buffer taken replaces this one
        EXPECT_EQ(WholeFrameAhead::Take(c.askedW, c.askedH, pixels), c.taken);
        if (c.taken) {
            // Checked first because all_of holds for an empty vector.
            ASSERT_EQ(pixels.size(), size_t(c.askedW) * size_t(c.askedH));
            EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(),
                                    [](uint32_t p) { return p == WholeFrameAhead::kFill; }));
        } else {
            EXPECT_EQ(pixels, std::vector<uint32_t>(3, 7u)) << "the caller's buffer was touched";
        }
        std::vector<uint32_t> again;
        EXPECT_FALSE(WholeFrameAhead::Take(c.askedW, c.askedH, again)) << "taken twice";
    }
}

TEST(WholeFrameAhead, ClearDropsOneNotTaken) {
    WholeFrameAhead::Make(16, 16);
    WholeFrameAhead::Clear();
    std::vector<uint32_t> pixels;
    // The size matches, so only Clear explains the refusal.
    EXPECT_FALSE(WholeFrameAhead::Take(16, 16, pixels));
}
