// UIPosAdapter's top inset by screen shape, and AutoCalHeight's reach.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "ui/window/AutoCalHeight.h"
#include "ui/window/UIPosAdapter.h"

using engine::Node;

namespace {

// Builds small node trees, lets a stepped frame run the layout components, and compares the
// resulting rects. The inset tests set the screen size on the shared UiSystem, which outlives a
// test, so TearDown resets it. The height test places its nodes under a moved parent, so that only
// world positions give the right answer.
class LayoutHelpersTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Time::Reset(true); }
    void TearDown() override { engine::UiSystem::Get().Reset(); }
    engine::Scene scene;
};

TEST_F(LayoutHelpersTest, TheTopInsetDependsOnTheScreenShape) {
    struct Case {
        bool isOnlyIos;
        engine::Vec2 screen;
        float top;
    };
    const Case cases[] = {
        {false, {2400, 1080}, 80},  // 0.45: longer than 2:1
        {false, {1920, 1080}, 12},  // 0.5625: normal
        {false, {2160, 1080}, 80},  // exactly 2:1 is not normal
        {false, {1080, 2400}, 80},  // either orientation
        {true, {2400, 1080}, 12},   // every device normal
    };
    for (const Case& c : cases) {
        // Set before the adapter exists, since it picks its inset from the screen shape when it
        // first runs.
        engine::UiSystem::Get().SetScreenSize(c.screen);
        Node* parent = scene.CreateNode("screen");
        parent->rect().sizeDelta = {1920, 1080};
        Node* area = scene.CreateNode("area", parent);
        engine::RectTransform& r = area->rect();
        // Stretched over the parent with no extra size, the area starts with its edges at +540 and
        // -540; an inset of 80 brings the top to 460.
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.sizeDelta = {0, 0};
        auto* adapter = area->AddComponent<UIPosAdapter>();
        adapter->isOnlyIos = c.isOnlyIos;
        adapter->normalTop = 12;
        scene.StepFrame();
        // The top edge moved down by the inset; the bottom edge stayed.
        EXPECT_FLOAT_EQ(area->WorldBounds().y + area->WorldBounds().h, 540 - c.top) << c.screen.x;
        EXPECT_FLOAT_EQ(area->WorldBounds().y, -540) << c.screen.x;
        Node::Destroy(parent);
        scene.StepFrame();
    }
}

TEST_F(LayoutHelpersTest, TheInsetIsAppliedOnceAfterEachEnabling) {
    Node* area = scene.CreateNode("area");
    area->rect().sizeDelta = {100, 100};
    auto* adapter = area->AddComponent<UIPosAdapter>();
    adapter->normalTop = 10;
    scene.StepFrame();
    EXPECT_TRUE(adapter->isSeted);
    const float height = area->rect().sizeDelta.y;
    // An inset taken again on each frame would shrink the height by another 10 every time.
    scene.StepFrames(3);
    EXPECT_EQ(area->rect().sizeDelta.y, height);
    area->SetActive(false);
    area->SetActive(true);
    // Enabling clears the flag at once, before any frame is stepped.
    EXPECT_FALSE(adapter->isSeted);
}

TEST_F(LayoutHelpersTest, AutoCalHeightReachesFromTheStartToTheBottomOfTheOther) {
    Node* content = scene.CreateNode("content");
    content->SetLocalPosition({0, 300, 0});
    Node* start = scene.CreateNode("start", content);
    start->SetLocalPosition({0, -100, 0});  // world y 200
    Node* cal = scene.CreateNode("cal", content);
    cal->SetLocalPosition({40, -500, 0});  // world y -200
    cal->rect().sizeDelta = {300, 50};
    Node* empty = scene.CreateNode("empty", content);
    Node* match = scene.CreateNode("match");
    match->rect().sizeDelta = {600, 1};
    auto* calc = scene.CreateNode("calc")->AddComponent<AutoCalHeight>();
    calc->matchEle = match;
    calc->startEle = start;
    calc->calEle = cal;
    calc->empty = empty;
    scene.StepFrame();
    // From 200 down to -200 is 400, then the other element's height of 50 and a margin of 20. The
    // width of 600 is kept, and the sideways offset of 40 plays no part.
    EXPECT_EQ(match->rect().sizeDelta, (engine::Vec2{600, 400 + 50 + 20}));
}

}  // namespace
