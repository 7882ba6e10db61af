// A node that follows another at an offset, locally or in the world, and turns to face it.
#include <gtest/gtest.h>

#include "core/LockObj.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace {

TEST(LockObjTest, FollowsAtTheOffsetAndTurnsToFaceTheTarget) {
    engine::Time::Reset(true);
    engine::Scene scene;
    engine::Node* holder = scene.CreateNode("holder");
    holder->SetLocalPosition({100, 0, 0});
    engine::Node* target = holder->CreateChild("target");
    target->SetLocalPosition({10, 20, 0});
    engine::Node* follower = scene.CreateNode("follower");
    auto* lock = follower->AddComponent<LockObj>();
    lock->target = target;
    lock->distance = {0, -50, 0};
    scene.StepFrame();
    EXPECT_EQ(follower->localPosition(), (engine::Vec3{10, -30, 0}));  // local: the holder's offset ignored

    lock->isLocalPosition = false;
    lock->isLookAt = true;
    scene.StepFrame();
    EXPECT_NEAR(follower->position().x, 110, 1e-3);
    EXPECT_NEAR(follower->position().y, -30, 1e-3);
    EXPECT_NEAR(follower->localEulerAngles().z, 90, 1e-3);  // the target is straight above

    target->SetLocalPosition({-40, 70, 0});
    lock->distance = {-50, 0, 0};
    scene.StepFrame();
    EXPECT_NEAR(follower->localEulerAngles().z, 0, 1e-3);  // now straight to the right

    lock->target = engine::Ref<engine::Node>();
    follower->SetLocalPosition({1, 2, 3});
    scene.StepFrame();
    EXPECT_EQ(follower->localPosition(), (engine::Vec3{1, 2, 3}));
}

}  // namespace
