// The frame-rate counter: a reading every half second, shown as "FPS:" and a whole number.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "ui/window/ShowFPS.h"
#include "ui/window/UIManager.h"

namespace {

// Steps a counter at a steady 60 frames a second and checks that its text changes only once half a
// second has been measured; the UIManager root must be set before ShowFPS is first asked for.
TEST(ShowFPSTest, ASteadySixtyFramesASecondShowsSixtyAfterHalfASecond) {
    engine::Time::Reset(true);
    engine::Time::SetTargetFrame(60);
    engine::Scene scene;
    UIManager::ResetInstanceForTests();
    UIManager::inst().root = scene.CreateNode("UIEngine");
    ShowFPS* fps = ShowFPS::inst();
    ASSERT_TRUE(fps->bb);
    EXPECT_EQ(fps->bb->text, "FPS:0");
    EXPECT_EQ(fps->bb->fontSize, 40);
    for (int i = 0; i < 20; ++i) scene.StepFrame();
    // 20 frames are only 0.33 s; 40 make 0.67 s, enough for one reading.
    EXPECT_EQ(fps->bb->text, "FPS:0");
    for (int i = 0; i < 20; ++i) scene.StepFrame();
    EXPECT_EQ(fps->bb->text, "FPS:60");
    EXPECT_EQ(fps->_fps, 60);
    UIManager::ResetInstanceForTests();
}

}  // namespace
