// The tab bar: pooled buttons under a key of each bar's own, building and selecting, marker moves, taps.
#include <string>
#include <vector>

#include "data/NodePoolManager.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/LogCapture.h"
#include "ui/UiTestScene.h"
#include "ui/window/ZelTab.h"
#include "ui/window/ZelTabElement.h"

using engine::Node;
using engine::Vec3;

namespace {

// Builds tab bars from JSON and checks their buttons, selection, markers and pool use.
// SetDataAndFresh takes the titles, fills tgs with pooled copies of the elementSrc node and
// selects defaultIndex; selections reach the test through OnTabChange, which the fixture records
// in changes. The first bar has a fully wired button, the second a bare one without a toggle. The
// tab index counter and the title hook are static, so the fixture resets them around the tests.
const char* kTabs = R"({ "name": "ui", "components": [ { "type": "Canvas" }, { "type": "CanvasScaler" } ],
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
  "children": [
    { "name": "tabs", "rect": { "size": [620, 80] },
      "components": [ { "type": "ZelTab", "elementSrc": "tabSrc", "commonBg": "ui/button", "commonForward": "ui/panel",
                        "elementWidth": 200, "elementHeight": 80, "space": 10, "defaultIndex": 1 } ],
      "children": [
        { "name": "tabSrc", "rect": { "size": [200, 80] },
          "components": [ { "type": "Image" }, { "type": "Toggle" },
                          { "type": "ZelTabElement", "bg": "bg", "forward": "fg", "txt": "txt", "txt2": "txt2",
                            "toggle": "", "offsetObject": "mark", "selectedPosOffset": [0, 20, 0],
                            "color": [1, 0, 0, 1], "colorForward": [0, 0, 1, 1] } ],
          "children": [
            { "name": "bg", "components": [ { "type": "Image", "raycastTarget": false } ] },
            { "name": "fg", "components": [ { "type": "Image", "raycastTarget": false } ] },
            { "name": "txt", "components": [ { "type": "Text", "raycastTarget": false } ] },
            { "name": "txt2", "components": [ { "type": "Text", "raycastTarget": false } ] },
            { "name": "mark", "pos": [0, 5] } ] } ] },
    { "name": "tabs2", "components": [ { "type": "ZelTab", "elementSrc": "src" } ],
      "children": [ { "name": "src", "components": [ { "type": "ZelTabElement" } ] } ] } ] })";

class ZelTabTest : public uitest::UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        // Pool keys are numbered from this shared counter; starting at 0 is what lets a test
        // expect "Tab0" and "Tab1".
        ZelTab::curTabIndex = 0;
        ZelTab::GetTitleTxt = nullptr;
        ui = Build(kTabs);
        tab = ui->Find("tabs")->GetComponent<ZelTab>();
        tab->OnTabChange = [this](int i) { changes.push_back(i); };
    }
    void TearDown() override {
        ZelTab::GetTitleTxt = nullptr;  // a static: the next suite's tabs show their own titles
        UiTestScene::TearDown();
    }
    ZelTabElement* Element(int i) const { return tab->tgs[i].Get(); }
    bool IsOn(int i) const { return Element(i)->toggle->isOn(); }
    // The marker is at y 5 in the JSON and selectedPosOffset adds 20, so 5 means at rest and 25
    // means selected.
    Vec3 Marker(int i) const { return Element(i)->offsetObject->localPosition(); }

    Node* ui = nullptr;
    ZelTab* tab = nullptr;
    std::vector<int> changes;
};

TEST_F(ZelTabTest, FreshBuildsOneButtonPerTitleAndSelectsTheDefault) {
    // The hook wraps the title, so "<food>" proves that the text went through it on its way to
    // both labels.
    ZelTab::GetTitleTxt = [](const std::string& s) { return "<" + s + ">"; };
    tab->SetDataAndFresh({"animal", "shape", "food"});
    ASSERT_EQ(tab->tgs.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Element(i)->index, i);
        EXPECT_EQ(IsOn(i), i == 1) << i;
        EXPECT_EQ(Element(i)->bg->sprite, "ui/button");
        EXPECT_EQ(Element(i)->forward->sprite, "ui/panel");
    }
    EXPECT_EQ(Element(2)->txt->text, "<food>");
    EXPECT_EQ(Element(2)->txt2->text, "<food>");
    EXPECT_EQ(tab->CurSelected(), 1);
    // The toggle reports the switch first, then the selection itself.
    EXPECT_EQ(changes, (std::vector<int>{1, 1}));
    EXPECT_EQ(Marker(1), (Vec3{0, 25, 0}));
    EXPECT_EQ(Marker(0), (Vec3{0, 5, 0}));
    // The source node is a pattern for the copies and is switched off, so it does not show as an
    // extra tab.
    EXPECT_FALSE(tab->elementSrc->activeSelf());

    // The JSON gives the bar no layout group, so the bar has added this grid itself, with its cell
    // size from elementWidth and elementHeight.
    auto* grid = tab->node()->GetComponent<engine::GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->cellSize, (engine::Vec2{200, 80}));
    EXPECT_EQ(grid->constraint, engine::GridLayoutGroup::Constraint::FixedRowCount);
    EXPECT_EQ(grid->constraintCount, 1);
}

TEST_F(ZelTabTest, EachBarHasItsOwnPoolKeyAndReusesItsButtons) {
    auto* other = ui->Find("tabs2")->GetComponent<ZelTab>();
    tab->SetDataAndFresh({"a", "b"});
    // The capture starts after the first bar is built, so the one error counted belongs to the
    // second bar.
    testsupport::LogCapture log;  // tabs2's button has no toggle
    other->SetDataAndFresh({"x"});
    EXPECT_EQ(tab->PoolKey(), "Tab0");
    EXPECT_EQ(other->PoolKey(), "Tab1");
    EXPECT_EQ(log.Count(engine::LogType::Error, "toggle == null"), 1);

    std::vector<Node*> first = {Element(0)->node(), Element(1)->node()};
    // If this number is unchanged after the rebuild, no node was created and both buttons came
    // back from the pool.
    const uint64_t nodes = scene.nodesCreated;
    tab->SetDataAndFresh({"c", "d"});
    EXPECT_EQ(tab->PoolKey(), "Tab0");
    EXPECT_EQ(scene.nodesCreated, nodes);
    EXPECT_EQ((std::vector<Node*>{Element(0)->node(), Element(1)->node()}), first);
    // Two buttons in use, not four: the old ones were given back before the new ones were taken.
    EXPECT_EQ(NodePoolManager::inst()->UsedCount("Tab0"), 2u);
    EXPECT_EQ(NodePoolManager::inst()->UsedCount("Tab1"), 1u);
}

TEST_F(ZelTabTest, RebuildingKeepsTheRowInTitleOrderAndMarkersAtRest) {
    // Selecting the third tab first raises its marker, so a button goes back to the pool with a
    // marker that has been moved.
    tab->defaultIndex = 2;
    tab->SetDataAndFresh({"a", "b", "c"});
    tab->defaultIndex = 0;
    tab->SetDataAndFresh({"a"});
    tab->SetDataAndFresh({"a", "b", "c"});  // pool order: the two left over, then the one given back
    // A reused button keeps its place among the siblings unless it is moved, and the grid lays out
    // by sibling order, so the order is checked pair by pair.
    for (int i = 1; i < 3; ++i)
        EXPECT_LT(Element(i - 1)->node()->GetSiblingIndex(), Element(i)->node()->GetSiblingIndex());
    // The offset must start from the rest position each time: a marker left raised would show 25
    // on an unselected tab, or 45 once selected again.
    EXPECT_EQ(Marker(0), (Vec3{0, 25, 0}));
    EXPECT_EQ(Marker(1), (Vec3{0, 5, 0}));
    EXPECT_EQ(Marker(2), (Vec3{0, 5, 0}));
    EXPECT_TRUE(IsOn(0));
    EXPECT_FALSE(IsOn(2));
}

TEST_F(ZelTabTest, TappingATabMovesTheMarkersAndReportsIt) {
    tab->defaultIndex = 0;
    tab->SetDataAndFresh({"a", "b", "c"});
    // Building has already reported the default selection, so the list is emptied to leave the
    // tap's own report.
    changes.clear();
    Frame();
    // Three cells of 200 with two gaps of 10 fill the 620 wide bar, whose left edge is at 960 -
    // 310 = 650. A step is 210, so the middle of the third cell is at x 650 + 420 + 100 = 1170.
    Tap({650 + 2 * 210 + 100, 540});  // the third cell of the row
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_EQ(tab->CurSelected(), 2);
    EXPECT_TRUE(IsOn(2));
    EXPECT_FALSE(IsOn(0));
    EXPECT_EQ(Marker(0), (Vec3{0, 5, 0}));
    EXPECT_EQ(Marker(2), (Vec3{0, 25, 0}));
}

TEST_F(ZelTabTest, ColoursApplyOnlyWithUseColor) {
    // Set on the source before building, because the buttons are copied from it; the JSON gives
    // both colours but leaves this flag out.
    tab->elementSrc->GetComponent<ZelTabElement>()->useColor = true;
    tab->SetDataAndFresh({"a"});
    EXPECT_EQ(Element(0)->bg->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(Element(0)->forward->color, (engine::Color{0, 0, 1, 1}));
}

TEST_F(ZelTabTest, NoTitlesBuildNothingAndSelectNothing) {
    tab->SetDataAndFresh({});
    EXPECT_TRUE(tab->tgs.empty());
    EXPECT_TRUE(changes.empty());
    // With no buttons, index 3 is out of range and the call is ignored without a report.
    tab->SetIndexSelected(3);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ZelTabTest, AnotherLayoutGroupGivesWayToTheGrid) {
    Node* bar = scene.CreateNode("bar");
    bar->AddComponent<engine::HorizontalLayoutGroup>();
    auto* t = bar->AddComponent<ZelTab>();
    t->dir = ZelTab::DirType::Vertical;
    // No titles were set, so Fresh has no tabs to build, yet it still puts the grid in place.
    t->Fresh();
    // The old layout group is looked for after a frame has passed, when its removal is complete.
    scene.StepFrame();
    EXPECT_EQ(bar->GetComponent<engine::HorizontalLayoutGroup>(), nullptr);
    auto* grid = bar->GetComponent<engine::GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    // A vertical bar fixes the number of columns, where the horizontal one above fixes the number
    // of rows.
    EXPECT_EQ(grid->constraint, engine::GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->startAxis, engine::GridLayoutGroup::Axis::Vertical);
}

}  // namespace
