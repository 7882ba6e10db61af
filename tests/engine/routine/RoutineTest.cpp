// Timed routines and delayed calls on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/time/Pacing.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

struct Host : Component {};

struct Token {  // a local whose destruction shows the routine's frame was freed
    int* freed;
    ~Token() { ++*freed; }
};

Routine Steps(std::vector<double>* marks, int* freed) {
    Token t{freed};
    marks->push_back(Time::time());
    co_await Wait::Seconds(0.3);
    marks->push_back(Time::time());
    co_await Wait::NextFrame();
    marks->push_back(Time::time());
    co_await Wait::Seconds(10);
    marks->push_back(Time::time());
}

class RoutineTest : public ::testing::Test {
protected:
    // Outlive the scene: a routine's locals are freed when the scene goes.
    std::vector<double> marks, marks2;
    int freed = 0;
    void SetUp() override {
        Time::Reset(true);
        Time::SetTargetFrame(50);  // 0.02 s per frame: times are exact multiples
        Pacing::TakeWanted();      // a wish an earlier test left is not ours
    }
    Scene scene;
};

TEST_F(RoutineTest, WaitsForGameSecondsAndFrames) {
    Host* host = scene.CreateNode("h")->AddComponent<Host>();
    scene.StepFrame();
    host->StartRoutine(Steps(&marks, &freed));
    ASSERT_EQ(marks.size(), 1u);  // runs at once up to its first wait
    int frames = 0;
    while (marks.size() == 1 && frames < 100) {
        scene.StepFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 15);  // 0.3 s at 0.02 s a frame
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NEAR(marks[1] - marks[0], 0.3, 1e-9);
    scene.StepFrame();
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_NEAR(marks[2] - marks[1], 0.02, 1e-9);
    EXPECT_EQ(freed, 0);
}

TEST_F(RoutineTest, StopWhenTheHostNodeIsDeactivatedOrDestroyed) {
    Node* n = scene.CreateNode("h");
    Host* host = n->AddComponent<Host>();
    host->StartRoutine(Steps(&marks, &freed));
    n->SetActive(false);
    EXPECT_EQ(freed, 1);
    n->SetActive(true);
    scene.StepSeconds(1);
    EXPECT_EQ(marks.size(), 1u);  // not resumed on reactivation

    host->StartRoutine(Steps(&marks, &freed));
    Node::Destroy(n);
    scene.StepFrame();
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST_F(RoutineTest, ParentDeactivationStopsChildRoutinesAndStartingOnInactiveNodeIsRefused) {
    Node* parent = scene.CreateNode("p");
    Host* host = parent->CreateChild("c")->AddComponent<Host>();
    host->StartRoutine(Steps(&marks, &freed));
    parent->SetActive(false);
    EXPECT_EQ(freed, 1);
    Log::SetEcho(false);
    EXPECT_EQ(host->StartRoutine(Steps(&marks, &freed)), 0u);
    Log::SetEcho(true);
    EXPECT_EQ(marks.size(), 1u);  // the second one never ran
}

Routine Child(int* stage) {
    co_await Wait::Seconds(0.1);
    *stage = 2;
}

Routine Parent(int* stage) {
    *stage = 1;
    co_await Child(stage);
    *stage = 3;
    co_await Wait::EndOfFrame();
    *stage = 4;
}

TEST_F(RoutineTest, NestedRoutineAndEndOfFrame) {
    Host* host = scene.CreateNode("h")->AddComponent<Host>();
    int stage = 0;
    host->StartRoutine(Parent(&stage));
    EXPECT_EQ(stage, 1);
    scene.StepSeconds(0.1);
    scene.StepFrame();
    EXPECT_EQ(stage, 4);
}

TEST_F(RoutineTest, StopRoutineFreesOnlyThatRoutine) {
    Host* host = scene.CreateNode("h")->AddComponent<Host>();
    RoutineId first = host->StartRoutine(Steps(&marks, &freed));
    host->StartRoutine(Steps(&marks2, &freed));
    host->StopRoutine(first);
    EXPECT_EQ(freed, 1);
    scene.StepSeconds(0.4);
    EXPECT_EQ(marks.size(), 1u);
    EXPECT_GE(marks2.size(), 2u);
}

TEST_F(RoutineTest, DelayedCallsRunOnceAndCancel) {
    Node* n = scene.CreateNode("h");
    Host* host = n->AddComponent<Host>();
    int played = 0, other = 0;
    host->Invoke("playDelay", 0.02f, [&] { ++played; });
    host->Invoke("other", 0.5f, [&] { ++other; });
    EXPECT_TRUE(host->IsInvoking("playDelay"));
    scene.StepFrame();
    scene.StepFrame();
    EXPECT_EQ(played, 1);
    EXPECT_FALSE(host->IsInvoking("playDelay"));
    host->CancelInvoke();
    scene.StepSeconds(1);
    EXPECT_EQ(other, 0);

    host->Invoke("late", 0.1f, [&] { ++other; });
    Node::Destroy(n);
    scene.StepSeconds(1);
    EXPECT_EQ(other, 0);  // dies with its component
}

}  // namespace

// What a resting app may sleep through: the earliest delayed call or routine wait, 0 for a routine that
// polls every frame, and nothing (infinity) when nothing waits.
Routine WaitsSeconds(double s) {
    co_await Wait::Seconds(s);
}
Routine WaitsNextFrame() {
    co_await Wait::NextFrame();
}

TEST_F(RoutineTest, NextDueInIsTheEarliestWaitAndForgetsWhatRan) {
    Host* host = scene.CreateNode("h")->AddComponent<Host>();
    scene.StepFrame();
    EXPECT_TRUE(std::isinf(scene.NextDueIn()));
    host->Invoke("later", 2.0f, [] {});
    host->StartRoutine(WaitsSeconds(0.5));
    EXPECT_NEAR(scene.NextDueIn(), 0.5, 1e-6);
    scene.StepSeconds(0.6);  // the routine has ended: the delayed call is next
    EXPECT_NEAR(scene.NextDueIn(), 2.0 - Time::time(), 1e-6);
    host->CancelInvoke();
    EXPECT_TRUE(std::isinf(scene.NextDueIn()));
    host->StartRoutine(WaitsNextFrame());
    EXPECT_EQ(scene.NextDueIn(), 0.0);
}

TEST_F(RoutineTest, FramesAskedForThroughPacingAreTakenOnce) {
    scene.StepFrames(3);
    EXPECT_TRUE(std::isinf(Pacing::TakeWanted()));
    Pacing::WantFrameWithin(3.0);
    Pacing::WantFrameWithin(1.5);
    Pacing::WantFrameWithin(-1);  // a wish in the past is the next frame, not a negative sleep
    EXPECT_EQ(Pacing::TakeWanted(), 0.0);
    Pacing::WantFrameWithin(1.5);
    scene.StepSeconds(0.5);
    EXPECT_NEAR(Pacing::TakeWanted(), 1.0, 1e-6);
    EXPECT_TRUE(std::isinf(Pacing::TakeWanted()));
}
