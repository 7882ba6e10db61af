// The path mover on the fixed step: its three move types, offsets from the start, turning, the empty path.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "support/LogCapture.h"
#include "ui/widgets/PathMove.h"

namespace {

class PathMoveTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset(true);
        engine::Time::SetTargetFrame(50);
        scene.StepFrame();  // the clock's first frame has no elapsed time
    }
    void TearDown() override { engine::Time::SetTargetFrame(60); }

    // A mover at (100, 50) along a right angle 0 → (10, 0) → (10, 10), one unit a step.
    PathMove* Make(PathMove::MoveType type) {
        // A new name each time: an empty path is said once per node for the whole process.
        static int made = 0;
        engine::Node* n = scene.CreateNode("mover" + std::to_string(++made));
        n->SetLocalPosition({100, 50, 0});
        auto* m = n->AddComponent<PathMove>();
        m->paths = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
        m->speed = 50;  // 1 unit a 0.02 s step
        m->moveType = type;
        m->isPlayAwake = true;
        m->OnMoveEnd = [this] { ++ends; };
        return m;
    }
    engine::Vec3 At(PathMove* m) const { return m->node()->localPosition(); }

    engine::Scene scene;
    int ends = 0;
};

TEST_F(PathMoveTest, OneceWalksThePathFromWhereItStoodAndHaltsOnTheLastPoint) {
    PathMove* m = Make(PathMove::MoveType::Onece);
    scene.StepFrames(5);
    EXPECT_EQ(At(m), (engine::Vec3{105, 50, 0}));
    scene.StepFrames(15);
    EXPECT_EQ(At(m), (engine::Vec3{110, 60, 0}));
    EXPECT_EQ(ends, 0);
    scene.StepFrame();  // the step that finds the list empty
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(m->isStop);
    scene.StepFrames(30);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(At(m), (engine::Vec3{110, 60, 0}));
}

TEST_F(PathMoveTest, LoopJumpsBackToTheFirstPointAndEndsEveryPass) {
    PathMove* m = Make(PathMove::MoveType::Loop);
    scene.StepFrames(21);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(At(m), (engine::Vec3{101, 50, 0}));  // at the start again, one step on
    scene.StepFrames(21);
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(m->isStop);
}

TEST_F(PathMoveTest, PingpongRunsThePathBackWithoutAJump) {
    PathMove* m = Make(PathMove::MoveType::Pingpong);
    scene.StepFrames(21);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(At(m), (engine::Vec3{110, 59, 0}));  // turned round on the last point
    scene.StepFrames(19);
    EXPECT_EQ(At(m), (engine::Vec3{100, 50, 0}));
    EXPECT_EQ(ends, 1);
    scene.StepFrame();
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(At(m), (engine::Vec3{101, 50, 0}));
}

TEST_F(PathMoveTest, UnfrozenTheNodeTurnsItsUpSideToTheNextPoint) {
    PathMove* m = Make(PathMove::MoveType::Onece);
    m->isFreezeRotation = false;
    scene.StepFrames(2);
    EXPECT_NEAR(m->node()->localEulerAngles().z, -90, 1e-3);  // heading right
    scene.StepFrames(12);
    EXPECT_NEAR(m->node()->localEulerAngles().z, 0, 1e-3);  // heading up
}

TEST_F(PathMoveTest, ResetPathsOffsetsFromTheNodeAndAnEmptyPathDoesNothing) {
    PathMove* m = Make(PathMove::MoveType::Loop);
    scene.StepFrames(3);
    std::vector<engine::Vec3> next = {{0, 0, 0}, {0, -4, 0}};
    m->ResetPaths(&next);
    EXPECT_EQ(m->paths.front(), At(m));
    scene.StepFrames(5);
    EXPECT_EQ(At(m), (engine::Vec3{103, 46, 0}));

    testsupport::LogCapture log;
    m->ResetPaths(nullptr);
    m->StartMove();
    m->Continue();
    scene.StepFrames(20);
    EXPECT_TRUE(m->isStop);
    EXPECT_EQ(log.Count(engine::LogType::Error, "no path"), 1);
}

}  // namespace
