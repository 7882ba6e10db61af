/*
 * Checks how toggles that share a group constrain each other, through taps as well as direct
 * calls. Each test starts with Build, which loads the canvas, attaches a listener to each toggle
 * and runs one frame, so the pointers are set and the group has started before the first tap. The
 * tests then compare the on/off states with the log of reported changes, which also shows the
 * order in which the toggles switched.
 */
#include "UiTestHelpers.h"
#include "UiTestScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;
using namespace uitest;

namespace {

class ToggleTest : public UiTest {
protected:
    // Three toggles side by side in one group; each reports its changes as "name=on/off".
    void Build(bool allowSwitchOff, bool firstOn) {
        // All three toggles use the same component text: the group is named by a path from the
        // canvas, while the graphic names each toggle's own child.
        std::string t = R"({ "type": "Image" }, { "type": "Toggle", "group": "/group", "graphic": "check" })";
        std::string check = Box("check", 10, 10, 80, 80, R"({ "type": "Image" })");
        LoadCanvas(Box("group", 0, 0, 300, 100,
                       std::string(R"({ "type": "ToggleGroup", "allowSwitchOff": )") +
                           (allowSwitchOff ? "true" : "false") + " }",
                       Box("t0", 0, 0, 100, 100, t, check) + "," + Box("t1", 100, 0, 100, 100, t, check) +
                           "," + Box("t2", 200, 0, 100, 100, t, check)));
        for (int i = 0; i < 3; ++i) {
            toggles[i] = Find("ui/group/t" + std::to_string(i))->GetComponent<Toggle>();
            // Set before the listener is attached and before the first frame, so the group starts
            // with a toggle already on and the log stays empty.
            if (i == 0 && firstOn) toggles[i]->SetIsOnWithoutNotify(true);
            std::string name = "t" + std::to_string(i);
            toggles[i]->OnValueChanged.Add(
                [this, name](bool on) { log.push_back(name + (on ? "=on" : "=off")); });
        }
        group = Find("ui/group")->GetComponent<ToggleGroup>();
        Frame();
    }
    std::vector<bool> States() const { return {toggles[0]->isOn(), toggles[1]->isOn(), toggles[2]->isOn()}; }
    // The toggles are 100 wide and start at x = 0, 100 and 200, so index 2 is tapped at (250, 50),
    // its centre.
    void TapToggle(int i) { Tap({50.0f + 100 * i, 50}); }

    Toggle* toggles[3] = {};
    ToggleGroup* group = nullptr;
    std::vector<std::string> log;
};

TEST_F(ToggleTest, OneOnAtATimeAndTheLastOneCannotBeSwitchedOff) {
    Build(false, true);
    TapToggle(2);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The toggle that loses its place reports before the one that was tapped.
    EXPECT_EQ(log, (std::vector<std::string>{"t0=off", "t2=on"}));

    log.clear();
    TapToggle(2);  // tapping the one that is on: it stays on, and nothing changed, so nothing is reported
    toggles[2]->SetIsOn(false);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[2]);
}

TEST_F(ToggleTest, WithSwitchOffAllowedAllMayBeOff) {
    Build(true, false);
    EXPECT_FALSE(group->AnyTogglesOn()) << "a group that allows none on does not pick one";
    TapToggle(1);
    TapToggle(1);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(log, (std::vector<std::string>{"t1=on", "t1=off"}));
}

TEST_F(ToggleTest, AGroupWithNoneOnSwitchesItsFirstOnWhenItStarts) {
    Build(false, false);
    // Nothing was set on by hand here; the frame at the end of Build is enough for the group to
    // pick t0.
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
}

TEST_F(ToggleTest, CheckMarkFollowsTheStateAndSilentChangesReportNothing) {
    Build(false, true);
    Graphic* check0 = Find("ui/group/t0/check")->GetComponent<Image>();
    Graphic* check1 = Find("ui/group/t1/check")->GetComponent<Image>();
    EXPECT_EQ(check0->widgetAlpha(), 1);
    EXPECT_EQ(check1->widgetAlpha(), 0);
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(check0->widgetAlpha(), 0) << "the group still switched the other off";
    EXPECT_EQ(check1->widgetAlpha(), 1);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(Find("ui/group/t0/check")->activeSelf()) << "the check mark fades, its node stays";
}

TEST_F(ToggleTest, LeavingTheGroupFreesTheToggle) {
    Build(false, true);
    toggles[1]->SetGroup(nullptr);
    // With no group, switching on leaves t0 on as well, so two toggles are on until t1 rejoins.
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{true, true, false}));
    toggles[1]->SetGroup(group);  // joining while on switches the others off
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    // A toggle whose node is hidden leaves the group until it is shown again.
    Find("ui/group/t2")->SetActive(false);
    EXPECT_EQ(group->Toggles().size(), 2u);
    Find("ui/group/t2")->SetActive(true);
    EXPECT_EQ(group->Toggles().size(), 3u);
}

}  // namespace
