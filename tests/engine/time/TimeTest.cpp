// The engine clock: virtual frames, fixed steps and the local date under the virtual clock.
#include <gtest/gtest.h>

#include <ctime>

#include "engine/time/Time.h"

using namespace engine;

TEST(TimeTest, VirtualClockAdvancesExactlyOneFramePerFrame) {
    struct Case {
        int fps;
        int frames;
        int fixedSteps;
    };
    for (Case c : {Case{60, 61, 50}, Case{50, 51, 50}, Case{30, 31, 50}, Case{120, 121, 50}}) {
        Time::Reset(true);
        Time::SetTargetFrame(c.fps);
        int steps = 0;
        for (int i = 0; i < c.frames; ++i) steps += Time::BeginFrame();
        EXPECT_NEAR(Time::time(), 1.0, 1e-9) << c.fps;
        EXPECT_EQ(steps, c.fixedSteps) << c.fps;
        EXPECT_EQ(Time::frameCount(), c.frames);
    }
}

TEST(TimeTest, LocalTimeStartsAtLaunchAndFollowsTheVirtualClock) {
    Time::Reset(true);
    double launch = Time::UnixNow();
    EXPECT_NEAR(launch, double(std::time(nullptr)), 2.0);
    Time::AdvanceBy(3600);
    EXPECT_NEAR(Time::UnixNow() - launch, 3600, 1e-6);
}

TEST(TimeTest, FrameAfterARestMovesTheClockByMoreThanAStall) {
    // The real clock caps a long frame as a stall, but not a rest the loop chose. Moving the clock's last
    // frame mark back stands in for the wait, so the test does not sleep.
    Time::Reset(false);
    Time::BeginFrame();
    Time::BeginFrame();
    EXPECT_LT(Time::deltaTime(), Time::kMaxRealDelta + 1e-6);
    Time::NoteRested();
    Time::PretendLastFrameWasAgo(2.0);
    int steps = Time::BeginFrame();
    EXPECT_NEAR(Time::deltaTime(), 2.0, 0.05);
    EXPECT_GE(steps, 99);
    Time::PretendLastFrameWasAgo(2.0);  // no rest noted: a stall, capped
    Time::BeginFrame();
    EXPECT_LE(Time::deltaTime(), Time::kMaxRealDelta + 1e-6);
}
