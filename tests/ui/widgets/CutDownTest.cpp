// Countdown timers on the fixed time step of the virtual clock.
#include <vector>

#include "game/GameSceneFixture.h"
#include "ui/widgets/CutDown.h"
#include "ui/widgets/CutDown2.h"

namespace {

class CutDownTest : public GameSceneFixture {
protected:
    // Steps frames until `seconds` of fixed steps have run (the fixed step is 0.02 s).
    void RunFixed(double seconds) { scene->StepSeconds(seconds); }
};

TEST_F(CutDownTest, CreatedHaltedAndCountsDownToAStop) {
    auto* cd = scene->CreateNode("t")->AddComponent<CutDown>();
    int ends = 0;
    cd->OnTimeEnd = [&](CutDown* c) {
        ++ends;
        EXPECT_EQ(c, cd);
    };
    EXPECT_TRUE(cd->isStop);
    RunFixed(0.2);
    EXPECT_EQ(ends, 0);

    cd->StartCutDown(1.0f, false);
    RunFixed(0.5);
    // The timer counts down: 1.0 - 0.5 leaves 0.5, give or take one fixed step of 0.02 and some
    // rounding.
    EXPECT_NEAR(cd->curSecond, 0.5f, 0.021f);
    // 1.1 s have now run in all, just past the 1.0 s set, so the end is reported and the timer has
    // halted itself.
    RunFixed(0.6);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(cd->isStop);
    EXPECT_LE(cd->curSecond, 0.f);
    // A whole further period shows that a halted timer does not report its end again.
    RunFixed(1.0);
    EXPECT_EQ(ends, 1);
}

TEST_F(CutDownTest, LoopingTimerReportsEveryPeriodAndNeverHalts) {
    auto* cd = scene->CreateNode("t")->AddComponent<CutDown>();
    std::vector<double> at;
    cd->OnTimeEnd = [&](CutDown*) { at.push_back(engine::Time::time()); };
    cd->StartCutDown(2.0f, true);
    RunFixed(7.0);
    // With a period of 2 s the ends fall near 2, 4 and 6; the fourth, at 8, lies beyond the 7 s
    // run. Each gap may be off by two fixed steps.
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 2.0, 0.04);
    EXPECT_NEAR(at[1] - at[0], 2.0, 0.04);
    EXPECT_NEAR(at[2] - at[1], 2.0, 0.04);
    EXPECT_FALSE(cd->isStop);
}

TEST_F(CutDownTest, StopKeepsTheRemainingTimeAndContinueResumes) {
    auto* cd = scene->CreateNode("t")->AddComponent<CutDown>();
    cd->StartCutDown(10.0f, false);
    RunFixed(1.0);
    cd->Stop();
    float left = cd->curSecond;
    RunFixed(1.0);
    // The clock ran on for a second, but no step was taken off, so the value is the same and not
    // merely near.
    EXPECT_FLOAT_EQ(cd->curSecond, left);
    cd->Continue();
    RunFixed(1.0);
    EXPECT_NEAR(cd->curSecond, left - 1.0f, 0.05f);
}

TEST_F(CutDownTest, HiddenNodeDoesNotCount) {
    engine::Node* n = scene->CreateNode("t");
    auto* cd = n->AddComponent<CutDown>();
    cd->StartCutDown(5.0f, false);
    // Only the node is hidden; Stop is not called, so the full 5 s must remain because a hidden
    // node gets no steps.
    n->SetActive(false);
    RunFixed(1.0);
    EXPECT_FLOAT_EQ(cd->curSecond, 5.0f);
}

TEST_F(CutDownTest, CountUpTimerCompletesOnceAtExactlyItsTarget) {
    auto* up = scene->CreateNode("t")->AddComponent<CutDown2>();
    EXPECT_EQ(CutDown2::inst(), up);
    int beats = 0, seconds = 0, completed = 0;
    float atCompletion = -1;
    up->heartBeat = [&](CutDown2*) { ++beats; };
    up->oneSeceondEvent = [&](CutDown2*) { ++seconds; };
    up->completedEvent = [&](CutDown2* c) {
        ++completed;
        atCompletion = c->currentTime;
    };
    up->start(3.0f);
    RunFixed(4.0);
    EXPECT_EQ(completed, 1);
    // The time is exactly the target when the callback runs, not the target plus part of a step.
    EXPECT_FLOAT_EQ(atCompletion, 3.0f);
    EXPECT_EQ(up->CurrentTime(), 3);
    EXPECT_TRUE(up->iStop);
    // A timer that does not loop drops its completion callback once it has fired, so a new run
    // needs it set again.
    EXPECT_FALSE(up->completedEvent);
    // Seconds 1, 2 and 3 are reported, the last one together with the completion. Three seconds
    // are 150 fixed steps, so more than 140 beats means about one for each step.
    EXPECT_EQ(seconds, 3);
    EXPECT_GT(beats, 140);
}

TEST_F(CutDownTest, CountUpTimersReportThemselvesNotTheLatestOne) {
    auto* first = scene->CreateNode("a")->AddComponent<CutDown2>();
    auto* latest = scene->CreateNode("b")->AddComponent<CutDown2>();
    ASSERT_EQ(CutDown2::inst(), latest);
    std::vector<CutDown2*> seconds, completed;
    first->oneSeceondEvent = [&](CutDown2* c) { seconds.push_back(c); };
    first->completedEvent = [&](CutDown2* c) { completed.push_back(c); };
    first->start(2.0f);
    RunFixed(3.0);
    // The events of seconds 1 and 2 both carry the timer that was started, although inst() names
    // the other one.
    EXPECT_EQ(seconds, (std::vector<CutDown2*>{first, first}));
    EXPECT_EQ(completed, (std::vector<CutDown2*>{first}));
}

TEST_F(CutDownTest, ALoopingCountUpTimerStartsAgainFromZeroAndKeepsItsCallbacks) {
    auto* up = scene->CreateNode("t")->AddComponent<CutDown2>();
    up->IsLoop = true;
    std::vector<double> at;
    int seconds = 0;
    up->completedEvent = [&](CutDown2* c) {
        EXPECT_FLOAT_EQ(c->currentTime, 1.0f);
        at.push_back(engine::Time::time());
    };
    up->oneSeceondEvent = [&](CutDown2*) { ++seconds; };
    up->start(1.0f);
    // Completions come near 1.0, 2.03 and 3.06; a fourth would need about 4.1 s, so 3.5 s gives
    // three.
    RunFixed(3.5);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[1] - at[0], 1.03, 0.035);  // one step on 1.0 itself, then the count from 0
    EXPECT_NEAR(at[2] - at[1], 1.03, 0.035);
    EXPECT_FALSE(up->iStop);
    EXPECT_LT(up->currentTime, 1.0f);
    EXPECT_GE(seconds, 3);
}

}  // namespace
