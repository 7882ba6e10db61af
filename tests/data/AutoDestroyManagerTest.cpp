// The delayed destroyer: nodes go after their seconds of fixed time, re-registering replaces the time,
// nodes due in the same step go together, and a stopped game holds the countdown.
#include <gtest/gtest.h>

#include "data/AutoDestroyManager.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace {

class AutoDestroyManagerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Time::Reset(true); }
    // Frames until `seconds` of game time have passed.
    void Run(double seconds) {
        const double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end - 1e-9) scene.StepFrame();
    }
    engine::Ref<engine::Node> Make(const char* name) {
        return engine::Ref<engine::Node>(scene.CreateNode(name));
    }

    engine::Scene scene;
};

TEST_F(AutoDestroyManagerTest, NodesGoAfterTheirTimeAndReRegisteringReplacesIt) {
    AutoDestroyManager* m = AutoDestroyManager::inst();
    auto a = Make("a"), b = Make("b");
    m->Add(0.1f, a.Get());
    m->Add(0.3f, b.Get());
    Run(0.06);
    m->Add(1.0f, a.Get());  // before it expires: one second from now
    EXPECT_EQ(m->go_dic.size(), 2u);
    Run(0.3);
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    Run(0.6);
    EXPECT_TRUE(a);
    Run(0.2);
    EXPECT_FALSE(a);
    EXPECT_TRUE(m->go_dic.empty());
    EXPECT_TRUE(m->sec_dic.empty());
}

TEST_F(AutoDestroyManagerTest, NodesDueInOneStepGoTogetherAndTheRestKeepTheirTimes) {
    AutoDestroyManager* m = AutoDestroyManager::inst();
    auto a = Make("a"), b = Make("b"), c = Make("c");
    m->Add(0.04f, a.Get());
    m->Add(0.5f, c.Get());
    m->Add(0.04f, b.Get());
    m->Add(0.1f, static_cast<engine::Component*>(nullptr));  // nothing to register
    Run(0.1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    ASSERT_EQ(m->go_dic.size(), 1u);
    EXPECT_EQ(m->go_dic[0].Get(), c.Get());
    EXPECT_NEAR(m->sec_dic[0], 0.4f, 0.021f);
}

TEST_F(AutoDestroyManagerTest, AStoppedGameHoldsTheCountdown) {
    AutoDestroyManager* m = AutoDestroyManager::inst();
    auto* game = scene.CreateNode("game")->AddComponent<ZelGame>();
    m->gameEngine = game;
    auto a = Make("a");
    m->Add(0.1f, a.Get());
    game->StartGame();
    game->Stop();
    Run(0.5);
    EXPECT_TRUE(a);
    game->Continue();
    Run(0.2);
    EXPECT_FALSE(a);
}

}  // namespace
