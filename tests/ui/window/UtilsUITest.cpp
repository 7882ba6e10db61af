// UI helpers: labels and images, the tween switches and finish callbacks, click handlers, passing a
// tap on to the object below, and the design/screen size conversions.
#include <string>
#include <vector>

#include "engine/tween/TweenScale.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiTestScene.h"
#include "ui/window/UIManager.h"
#include "ui/window/UtilsUI.h"

using engine::Node;
using engine::Vec2;

namespace {

// Exercises the UI helpers on components created directly in the scene, and on a stack of squares
// where a tap has to travel through real hit testing. Tween cases advance the scene clock by set
// amounts and then read the scale, the enabled flag or the callbacks that ran. Click cases either
// call the listener directly or send a tap, and record names in a list so that replacement,
// addition and passing on can be told apart by content and order. The size conversion case writes
// the design size straight into the UI manager singleton and resets it afterwards.
class UtilsUITest : public uitest::UiTestScene {};

TEST_F(UtilsUITest, LabelsAndImagesAreSetOnlyWhenThereIsSomethingToSet) {
    Node* n = scene.CreateNode("w");
    auto* label = n->AddComponent<engine::Text>();
    auto* image = n->AddComponent<engine::Image>();
    label->text = "old";
    // Null text clears the label, whereas a null sprite further down leaves the image as it was.
    UtilsUI::SetText(label, static_cast<const char*>(nullptr));
    EXPECT_EQ(label->text, "");
    UtilsUI::SetText(label, -12);
    EXPECT_EQ(label->text, "-12");
    UtilsUI::SetText(label, std::string_view("cat"));
    EXPECT_EQ(label->text, "cat");

    image->sprite = "ui/star";
    UtilsUI::SetSprite(image, nullptr);
    EXPECT_EQ(image->sprite, "ui/star");
    UtilsUI::SetSprite(image, std::make_shared<const Sprite>(Sprite{"animal/3", "3", {}}));
    EXPECT_EQ(image->sprite, "animal/3");

    // Null targets must be ignored by each of these helpers. The casts only pick the overload.
    UtilsUI::SetText(static_cast<engine::Text*>(nullptr), 5);
    UtilsUI::SetSprite(nullptr, nullptr);
    UtilsUI::SetTexture(nullptr, nullptr);
    UtilsUI::PlayTween(nullptr, true);
    UtilsUI::SetTweenFinishNull(nullptr);
    UtilsUI::SetOnClick(static_cast<Node*>(nullptr), [](Node*) {});
}

TEST_F(UtilsUITest, PlayTweenBackOnAFinishedTweenRunsFromItsEnd) {
    Node* n = scene.CreateNode("pop");
    auto* tw = n->AddComponent<engine::TweenScale>();
    tw->from = {0, 0, 0};
    tw->to = {1, 1, 1};
    tw->duration = 0.5f;
    // Runs past the 0.5 second duration, so the tween has reached its end value and switched
    // itself off before it is played back.
    scene.StepSeconds(0.6);
    ASSERT_FALSE(tw->enabled());
    ASSERT_EQ(n->localScale(), (engine::Vec3{1, 1, 1}));

    UtilsUI::PlayTween(tw, true);
    EXPECT_TRUE(tw->enabled());
    scene.StepSeconds(0.25);
    // Half of the duration has passed on the way from 1 to 0, so the scale is about 0.5. The
    // tolerance leaves room for time advancing in whole frames.
    EXPECT_NEAR(n->localScale().x, 0.5f, 0.05f);
    // 0.25 + 0.3 = 0.55 seconds passes the end of the backward run, so the scale is exactly the
    // start value and the tween is off again.
    scene.StepSeconds(0.3);
    EXPECT_EQ(n->localScale(), (engine::Vec3{0, 0, 0}));
    EXPECT_FALSE(tw->enabled());

    // The switches, by their game names: DisableTween switches on, UnDisableTween off.
    UtilsUI::DisableTweens({tw});
    EXPECT_TRUE(tw->enabled());
    UtilsUI::UnDisableTweens({tw, nullptr});
    EXPECT_FALSE(tw->enabled());
}

TEST_F(UtilsUITest, FinishCallbacksCanBeSetAddedAndSilenced) {
    Node* n = scene.CreateNode("pop");
    auto* tw = n->AddComponent<engine::TweenScale>();
    tw->duration = 0.1f;
    // Kept off so that the tween does not run until PlayTween starts it, after the callbacks are
    // in place.
    tw->SetEnabled(false);
    std::vector<std::string> calls;
    UtilsUI::AddTweenFinishEvent(tw, [&] { calls.push_back("old"); });
    // Setting drops what was registered before, so "old" never runs. The callback added afterwards
    // is kept and runs second.
    UtilsUI::SetTweenFinishEvent(tw, [&](engine::Tweener* t) { calls.push_back(t == tw ? "a" : "?"); });
    UtilsUI::AddTweenFinishEvent(tw, [&] { calls.push_back("b"); });
    UtilsUI::PlayTween(tw, false);
    scene.StepSeconds(0.2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    UtilsUI::SetTweenFinishNull(tw);
    // Silencing leaves one registered callback, not an empty list. It records nothing, so the
    // second run leaves the two earlier entries alone.
    EXPECT_EQ(tw->OnFinishedCount(), 1u);
    UtilsUI::PlayTween(tw, false);
    scene.StepSeconds(0.2);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(UtilsUITest, SetOnClickReplacesAndAddOnClickAppends) {
    Node* n = scene.CreateNode("btn");
    std::vector<std::string> calls;
    UtilsUI::SetOnClick(n, [&](Node*) { calls.push_back("first"); });
    UtilsUI::SetOnClick(n, [&](Node* who) { calls.push_back(who == n ? "second" : "?"); });
    engine::PointerEventData data;
    // Calls the handler directly with default event data, so no canvas, frame or hit test is
    // involved.
    UIEventTriggerListener::Get(n)->OnPointerClick(data);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));

    calls.clear();
    Node* m = scene.CreateNode("other");
    UtilsUI::AddOnClick(m, [&](Node*) { calls.push_back("x"); });
    UtilsUI::AddOnClick(m, [&](Node*) { calls.push_back("y"); });
    UIEventTriggerListener::Get(m)->OnPointerClick(data);
    EXPECT_EQ(calls, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(m->components().size(), 1u);  // one listener, reused
}

// Three full-screen-centre squares stacked: top (drawn last) over middle over bottom.
const char* kStack = R"({ "name": "ui", "components": [ { "type": "Canvas" }, { "type": "CanvasScaler" } ],
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
  "children": [
    { "name": "bottom", "rect": { "size": [200, 200] }, "components": [ { "type": "Image" } ] },
    { "name": "middle", "rect": { "size": [200, 200] }, "components": [ { "type": "Image" } ] },
    { "name": "top", "rect": { "size": [200, 200] }, "components": [ { "type": "Image" } ] } ] })";

TEST_F(UtilsUITest, APassingListenerHandsTheTapToTheNextObjectOnly) {
    Node* ui = Build(kStack);
    std::vector<std::string> calls;
    for (const char* name : {"bottom", "middle", "top"}) {
        // Each callback keeps its own copy of the name, because it runs long after the loop
        // variable has gone.
        std::string tag = name;
        UtilsUI::SetOnClick(ui->Find(name), [&calls, tag](Node*) { calls.push_back(tag); });
    }
    Frame();
    Tap({960, 540});
    EXPECT_EQ(calls, (std::vector<std::string>{"top"}));

    calls.clear();
    // The top square still handles the tap itself, then hands it to the one directly beneath. The
    // bottom square lies under the same point but is not reached.
    UIEventTriggerListener::Get(ui->Find("top"))->isPassEvent = true;
    UIEventTriggerListener::Get(ui->Find("middle"))->isPassEvent = true;  // a passed tap is not passed again
    Tap({960, 540});
    EXPECT_EQ(calls, (std::vector<std::string>{"top", "middle"}));
}

TEST_F(UtilsUITest, SizeConversionsFollowTheDesignSize) {
    UIManager::ResetInstanceForTests();
    UIManager::inst().ScreenWidth = 960;
    UIManager::inst().ScreenHeight = 540;
    // Both axes scale by 2, the 1920 x 1080 screen over the 960 x 540 design size, so 100 x 50
    // becomes 200 x 100, and the way back halves it.
    EXPECT_EQ(UtilsUI::UISizeToScreen({100, 50}), (Vec2{200, 100}));
    EXPECT_EQ(UtilsUI::ScreenSizeToUI({200, 100}), (Vec2{100, 50}));
    // The manager outlives the test, so the sizes written by hand must not stay in it.
    UIManager::ResetInstanceForTests();
}

}  // namespace
