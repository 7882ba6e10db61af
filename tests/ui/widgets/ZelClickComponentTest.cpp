// The click component: the debounce on the engine clock, the press shrink, the click sound.
#include <memory>
#include <vector>

#include "data/SoundManager.h"
#include "engine/assets/Resources.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "ui/UiTestScene.h"
#include "ui/widgets/ZelClickComponent.h"
#include "ui/window/Window.h"

using engine::Node;

namespace {

// Sends clicks to one button, directly or as taps and presses at screen positions, and checks
// which get through, what sound they make and how the button's scale reacts. Accepted clicks reach
// the fixture's OnClick handler, which appends the node to clicked; sounds land in a recording
// audio device that the tests read through audio. The clock does not move between two direct
// calls, so a test has to add time when the second click must clear the gap. SetUp changes
// process-wide state, which TearDown resets.
const char* kButton = R"({ "name": "ui", "components": [ { "type": "Canvas" }, { "type": "CanvasScaler" } ],
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
  "children": [
    { "name": "btnAnimal", "rect": { "size": [300, 300] },
      "components": [ { "type": "Image" }, { "type": "ZelClickComponent" } ] } ] })";

class ZelClickComponentTest : public uitest::UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        savedRoot_ = engine::Resources::PackagedRoot();
        engine::Resources::SetPackagedRoot(std::filesystem::path(TINSU_SOURCE_DIR) / "resources");
        engine::Prefs::Instance().DeleteAll();
        auto rec = std::make_unique<engine::RecordingAudioDevice>();
        // Borrowed: ownership moves to AudioDevice on the next line, so this pointer is good until
        // TearDown replaces the device.
        audio = rec.get();
        engine::AudioDevice::SetCurrent(std::move(rec));
        // Comes after the preferences are wiped and the recorder is in place, so stored settings
        // from another test cannot decide whether clicks sound.
        SoundManager::inst()->Init(false);
        ui = Build(kButton);
        click = ui->Find("btnAnimal")->GetComponent<ZelClickComponent>();
        click->OnClick = [this](Node* n) { clicked.push_back(n); };
        Frame();
    }
    void TearDown() override {
        engine::AudioDevice::SetCurrent(nullptr);
        engine::Prefs::Instance().DeleteAll();
        engine::Resources::SetPackagedRoot(savedRoot_);
        UiTestScene::TearDown();
    }
    // Clicks at the given times (seconds after the first), jumping the clock in between.
    std::vector<bool> ClicksAt(const std::vector<double>& times) {
        std::vector<bool> accepted;
        double now = 0;
        for (double t : times) {
            // The times are counted from the first click but the clock takes steps, so 0, 0.15,
            // 0.30 becomes advances of 0, 0.15 and 0.15 s.
            engine::Time::AdvanceBy(t - now);
            now = t;
            size_t before = clicked.size();
            click->Click();
            // Click itself reports nothing here; a click counts as accepted when the handler has
            // added to clicked.
            accepted.push_back(clicked.size() > before);
        }
        return accepted;
    }

    std::filesystem::path savedRoot_;
    engine::RecordingAudioDevice* audio = nullptr;
    Node* ui = nullptr;
    ZelClickComponent* click = nullptr;
    std::vector<Node*> clicked;
};

TEST_F(ZelClickComponentTest, ClicksWithinTheGapAreDropped) {
    struct Case {
        // In milliseconds, while the times are in seconds. In the third case the click at 0.30 is
        // 300 ms after the accepted one at 0 and passes, the one at 0.45 is 150 ms after that and
        // is dropped.
        int cd;
        std::vector<double> times;
        std::vector<bool> accepted;
    };
    const Case cases[] = {
        {200, {0, 0.15}, {true, false}},
        {200, {0, 0.21}, {true, true}},
        // A dropped click does not move the mark: a steady 150 ms stream gets every other click.
        {200, {0, 0.15, 0.30, 0.45, 0.60}, {true, false, true, false, true}},
        {0, {0, 0.01, 0.02}, {true, true, true}},
    };
    for (const Case& c : cases) {
        click->cd = c.cd;
        // All cases share one button and its last click time, so without this the first click of a
        // case could be dropped.
        engine::Time::AdvanceBy(10);  // well clear of the previous case
        EXPECT_EQ(ClicksAt(c.times), c.accepted) << "cd " << c.cd << ", " << c.times.size() << " clicks";
    }
}

TEST_F(ZelClickComponentTest, ALocalClockSetBackDoesNotLockTheButton) {
    click->Click();
    // The elapsed time is now about -3,600,000 ms, which is below any gap; a plain "less than cd"
    // test would refuse clicks for an hour. A negative difference has to let the click through.
    click->pct += 3600 * 1000;  // as if the last click were an hour ahead of the clock now
    clicked.clear();
    click->Click();
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(ZelClickComponentTest, ATapThroughTheEventSystemClicksWithTheNodeAndSound) {
    // Discards what was recorded before, so the list below holds this tap's sound alone.
    audio->ClearCalls();
    Tap({960, 540});
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], click->node());
    EXPECT_EQ(audio->Effects(), (std::vector<std::string>{"sound/0"}));

    Tap({960, 540});  // same instant on the clock: dropped, and silent
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_EQ(audio->Effects().size(), 1u);
}

TEST_F(ZelClickComponentTest, TheSoundFollowsItsSettings) {
    // A path in ac wins over seType; with ac empty the sound is "sound/" and the number, so seType
    // 1 plays "sound/1". Turning hasClickSe off silences either.
    struct Case {
        bool hasClickSe;
        std::string ac;
        int seType;
        std::vector<std::string> effects;
    };
    const Case cases[] = {
        {true, "", 1, {"sound/1"}},
        {true, "sound/3", 0, {"sound/3"}},
        {false, "sound/3", 0, {}},
    };
    for (const Case& c : cases) {
        click->hasClickSe = c.hasClickSe;
        click->ac = c.ac;
        click->seType = c.seType;
        audio->ClearCalls();
        clicked.clear();
        // Clears the gap left by the previous case, whose click would otherwise cause this one to
        // be dropped.
        engine::Time::AdvanceBy(1);
        click->Click();
        EXPECT_EQ(audio->Effects(), c.effects) << c.ac;
        EXPECT_EQ(clicked.size(), 1u);  // the callback runs either way
    }
}

TEST_F(ZelClickComponentTest, PressShrinksAndDraggingOffRestores) {
    int downs = 0, ups = 0;
    click->OnDown = [&](Node*) { ++downs; };
    click->OnUp = [&](Node*) { ++ups; };
    Node* n = click->node();
    Press({960, 540});
    // A little longer than the shrink itself, so the scale is read after it has settled.
    scene.StepSeconds(ZelClickComponent::kPressSeconds + 0.02);
    EXPECT_NEAR(n->localScale().x, 0.9f, 1e-4f);
    EXPECT_NEAR(n->localScale().y, 0.9f, 1e-4f);
    EXPECT_EQ(downs, 1);

    Move({100, 100});  // off the button: exit
    Release({100, 100});
    scene.StepSeconds(ZelClickComponent::kPressSeconds + 0.02);
    // Leaving the button and letting go each report an up, so OnUp handlers must cope with two for
    // one press.
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(n->localScale(), engine::Vec3::One());
    EXPECT_TRUE(clicked.empty());

    click->hasDownScale = false;
    click->Press();
    scene.StepSeconds(0.2);
    EXPECT_EQ(n->localScale(), engine::Vec3::One());
}

TEST_F(ZelClickComponentTest, WindowSetOnClickWrapsACallbackWithoutArguments) {
    class AnyWindow : public Window {};
    auto* w = scene.CreateNode("w")->AddComponent<AnyWindow>();
    int calls = 0;
    // Replaces the fixture's handler, so from here on clicks show up in calls and not in clicked.
    w->SetOnClick(click, [&] { ++calls; });
    click->Click();
    EXPECT_EQ(calls, 1);
    w->SetOnClick(click, Window::Callback{});  // an empty callback leaves a click that does nothing
    // Without this the click could be dropped by the gap, and calls would stay at 1 without the
    // empty callback having been tried.
    engine::Time::AdvanceBy(1);
    click->Click();
    EXPECT_EQ(calls, 1);
}

TEST_F(ZelClickComponentTest, CaptionAidAddsOneLabel) {
    click->AddText_Editor();
    Node* text = click->node()->FindChild("Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<engine::Text>()->text, "Button");
    // The second call finds the label already there and adds no other, so it can be repeated on
    // the same button.
    click->AddText_Editor();
    EXPECT_EQ(click->node()->ChildCount(), 1u);
}

}  // namespace
