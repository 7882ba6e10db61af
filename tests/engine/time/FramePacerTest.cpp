// How long the frame loop waits after a frame: the full rate while things move, a rest until the next due
// work when nothing does, and never a wake at a fixed rate while nothing is due.
#include <gtest/gtest.h>

#include "engine/time/FramePacer.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kForever = FramePacer::kForever;

TEST(FramePacerTest, EachKindOfFrameGetsItsWait) {
    struct Case {
        const char* what;
        bool busy;
        double dueIn;
        double spent;
        double wait;
        bool rest;
    };
    const Case cases[] = {
        {"drew, work due later", true, 2.0, 0, kFrame, false},
        {"drew, nothing due", true, kForever, 0, kFrame, false},
        {"quiet, nothing due: no wake at all", false, kForever, 0, kForever, true},
        {"quiet, a wobble in 3 s", false, 3.0, 0, 3.0, true},
        {"quiet, the frame's own work is taken off", false, 0.5, 0.004, 0.496, true},
        {"quiet, the next step in two frames", false, 2 * kFrame, 0, 2 * kFrame, true},
        {"quiet, due within the frame: a rest until then", false, kFrame / 2, 0, kFrame / 2, true},
        {"quiet, due now: the full rate", false, 0, 0, kFrame, false},
        {"quiet, a broken figure counts as due now", false, -1, 0, kFrame, false},
    };
    for (const Case& c : cases) {
        FramePacer pacer;
        FramePacer::Plan plan = pacer.After(c.busy, c.dueIn, 10.0, 60, c.spent);
        EXPECT_EQ(plan.rest, c.rest) << c.what;
        if (c.wait == kForever)
            EXPECT_EQ(plan.wait, kForever) << c.what;
        else
            EXPECT_NEAR(plan.wait, c.wait, 1e-9) << c.what;
    }
}

TEST(FramePacerTest, PollingThatDrawsNothingFallsToTheRestingRate) {
    // A routine waiting for a condition is due every frame; if nothing shows, a few frames at the full
    // rate, then the resting rate; anything drawn brings the full rate back at once.
    FramePacer pacer;
    double now = 0;
    for (int i = 1; i < FramePacer::kQuietFrames; ++i, now += kFrame) {
        FramePacer::Plan plan = pacer.After(false, 0, now, 60);
        ASSERT_FALSE(plan.rest) << i;
        ASSERT_NEAR(plan.wait, kFrame, 1e-9);
    }
    FramePacer::Plan plan = pacer.After(false, 0, now, 60);
    EXPECT_TRUE(plan.rest);
    EXPECT_NEAR(plan.wait, 1.0 / FramePacer::kRestingRate, 1e-9);
    // Work due at a known moment, however soon, is woken for on time, not at the resting rate: it may be
    // the next step of a wobble that another picture's stepping kept quiet.
    plan = pacer.After(false, 0.004, now + 0.01, 60);
    EXPECT_TRUE(plan.rest);
    EXPECT_NEAR(plan.wait, 0.004, 1e-9);
    EXPECT_FALSE(pacer.After(true, 0, now + 0.05, 60).rest);
    EXPECT_FALSE(pacer.After(false, 0, now + 0.06, 60).rest);
    // A rate at or below the resting rate is never slowed further.
    FramePacer slow;
    for (int i = 0; i < 3 * FramePacer::kQuietFrames; ++i)
        ASSERT_FALSE(slow.After(false, 0, i * 0.05, 20).rest);
}

TEST(FramePacerTest, WorkNamedInAnEarlierFrameStillCountsUntilItsTime) {
    // A component asks from its fixed steps, and a 60 fps frame sometimes has none: the frame without the
    // wish must not rest past it.
    FramePacer pacer;
    EXPECT_NEAR(pacer.After(true, 1.0, 5.0, 60).wait, kFrame, 1e-9);  // asked at 5.0 for 6.0
    FramePacer::Plan plan = pacer.After(false, kForever, 5.5, 60);    // no one asked this frame
    EXPECT_TRUE(plan.rest);
    EXPECT_NEAR(plan.wait, 0.5, 1e-9);
    // Once its time has come it is forgotten: nothing due any more is a rest without end.
    EXPECT_EQ(pacer.After(false, kForever, 6.0, 60).wait, kForever);
    // A later wish does not push an earlier one back.
    pacer.After(false, 2.0, 10.0, 60);
    EXPECT_NEAR(pacer.After(false, 5.0, 11.0, 60).wait, 1.0, 1e-9);
}

}  // namespace
