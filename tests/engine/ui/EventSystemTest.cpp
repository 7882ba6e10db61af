#include "UiTestHelpers.h"
#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace uitest;

namespace {

using E = PointerEventType;
const std::set<E> kTap = {E::Down, E::Up, E::Click};

class EventSystemTest : public UiTest {
protected:
    std::vector<std::string> TopFirst(Vec2 p) {
        std::vector<RaycastResult> hits;
        ui().RaycastAll(scene_, p, hits);
        std::vector<std::string> names;
        for (auto& h : hits) names.push_back(h.node->name());
        return names;
    }
    Recorder* Rec(const std::string& path, std::set<E> takes = kTap) {
        return Find(path)->AddComponent<Recorder>(log_, std::move(takes));
    }
    std::shared_ptr<std::vector<std::string>> log_ = std::make_shared<std::vector<std::string>>();
};

const char* kImage = R"({ "type": "Image" })";

TEST_F(EventSystemTest, HitsTopmostFirstAndSkipsWhatCannotBeHit) {
    LoadCanvas(Box("back", 0, 0, 400, 400, kImage,
                   Box("child", 50, 50, 100, 100, kImage, Box("grandchild", 10, 10, 50, 50, kImage))) +
               "," + Box("front", 100, 100, 100, 100, kImage) + "," + Box("hidden", 0, 0, 400, 400, kImage) +
               "," + Box("noRaycast", 0, 0, 400, 400, R"({ "type": "Image", "raycastTarget": false })") +
               "," + Box("invisible", 300, 300, 100, 100, R"({ "type": "Image", "color": [1, 1, 1, 0] })") +
               "," +
               Box("clip", 500, 0, 100, 100, R"({ "type": "RectMask2D" })",
                   Box("clipped", 50, 0, 100, 100, kImage)));
    Find("ui/hidden")->SetActive(false);
    Frame();
    // Later siblings before earlier ones, deeper nodes before their parents.
    EXPECT_EQ(TopFirst({105, 105}), (std::vector<std::string>{"front", "grandchild", "child", "back"}));
    EXPECT_EQ(TopFirst({5, 5}), (std::vector<std::string>{"back"}));
    // An invisible (alpha 0) raycast target still blocks: input blockers rely on it.
    EXPECT_EQ(TopFirst({350, 350}), (std::vector<std::string>{"invisible", "back"}));
    // Inside the mask the clipped child is hit; past the mask's edge it is not, although it is there.
    EXPECT_EQ(TopFirst({580, 50}), (std::vector<std::string>{"clipped"}));
    EXPECT_TRUE(TopFirst({620, 50}).empty());
    EXPECT_TRUE(TopFirst({1000, 1000}).empty());
}

TEST_F(EventSystemTest, RotatedAndScaledNodesAreHitWhereTheyAreDrawn) {
    Node* ui = LoadCanvas(Box("bar", 800, 500, 400, 40, kImage));
    Node* bar = ui->Find("bar");
    bar->rect().pivot = {0.5f, 0.5f};
    bar->SetLocalPosition({1000, -520, 0});  // the centre at design (1000, 520)
    bar->SetLocalEulerAngles({0, 0, 90});    // now 40 wide and 400 tall
    Frame();
    EXPECT_EQ(TopFirst({1000, 400}).size(), 1u);
    EXPECT_TRUE(TopFirst({1150, 520}).empty());
    bar->SetLocalScale({0, 1, 1});  // squeezed to nothing (a card in mid-flip)
    Frame();
    EXPECT_TRUE(TopFirst({1000, 520}).empty());
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameHandler) {
    LoadCanvas(
        Box("a", 0, 0, 100, 100, kImage, Box("label", 10, 10, 50, 50, R"({ "type": "Text", "text": "A" })")) +
        "," + Box("b", 200, 0, 100, 100, kImage));
    Rec("ui/a");
    Rec("ui/b");
    Frame();

    Tap({30, 30});  // on the label: it has no handler, so the button under it takes the tap
    EXPECT_EQ(*log_, (std::vector<std::string>{"a:Down", "a:Up", "a:Click"}));

    log_->clear();
    Down({50, 50});
    Frame();
    Move({250, 50});
    Frame();
    Up({250, 50});
    Frame();
    EXPECT_EQ(*log_, (std::vector<std::string>{"a:Down", "a:Up"})) << "released elsewhere: no click";
}

TEST_F(EventSystemTest, EnterAndExitFollowThePointerAndAFingerLeavesWhenLifted) {
    LoadCanvas(Box("a", 0, 0, 100, 100, kImage) + "," + Box("b", 200, 0, 100, 100, kImage));
    Rec("ui/a", {E::Enter, E::Exit, E::Click});
    Rec("ui/b", {E::Enter, E::Exit, E::Click});
    Frame();
    Move({50, 50});
    Frame();
    Move({250, 50});
    Frame();
    EXPECT_EQ(*log_, (std::vector<std::string>{"a:Enter", "a:Exit", "b:Enter"}));

    log_->clear();
    Down({50, 50}, 0);
    Up({50, 50}, 0);
    Frame();
    EXPECT_EQ(*log_, (std::vector<std::string>{"a:Enter", "a:Click", "a:Exit"}));
}

TEST_F(EventSystemTest, TwoFingersTapTwoButtonsWithoutStealingEachOthersPress) {
    LoadCanvas(Box("a", 0, 0, 100, 100, kImage) + "," + Box("b", 200, 0, 100, 100, kImage));
    Rec("ui/a");
    Rec("ui/b");
    Frame();
    Down({50, 50}, 0);
    Frame();
    Down({250, 50}, 1);
    Frame();
    Up({50, 50}, 0);
    Frame();
    Up({250, 50}, 1);
    Frame();
    EXPECT_EQ(*log_, (std::vector<std::string>{"a:Down", "b:Down", "a:Up", "a:Click", "b:Up", "b:Click"}));
}

TEST_F(EventSystemTest, DragGoesToTheDragHandlerAndCancelsTheClick) {
    LoadCanvas(Box("list", 0, 0, 400, 400, kImage, Box("item", 0, 0, 400, 100, kImage)));
    Recorder* list = Rec("ui/list", {E::InitializePotentialDrag, E::BeginDrag, E::Drag, E::EndDrag});
    Rec("ui/list/item");
    Frame();
    Down({100, 50});
    Frame();
    Move({100, 55});  // under the drag threshold: still a press
    Frame();
    EXPECT_EQ(*log_, (std::vector<std::string>{"item:Down", "list:InitializePotentialDrag"}));
    Move({100, 90});
    Frame();
    EXPECT_EQ(list->last.delta, (Vec2{0, 35}));
    Up({100, 95});
    Frame();
    EXPECT_EQ(*log_, (std::vector<std::string>{"item:Down", "list:InitializePotentialDrag", "list:BeginDrag",
                                               "item:Up", "list:Drag", "list:Drag", "list:EndDrag"}));
}

TEST_F(EventSystemTest, ADisabledButtonSwallowsTheTapAndDoesNotClick) {
    LoadCanvas(
        Box("under", 0, 0, 400, 400, kImage) + "," +
        Box("button", 0, 0, 100, 100, R"({ "type": "Image" }, { "type": "Button", "interactable": false })"));
    Rec("ui/under");
    int clicks = 0;
    Find("ui/button")->GetComponent<Button>()->OnClick.Add([&] { ++clicks; });
    Frame();
    Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log_->empty()) << "the tap is not passed to what lies below";
    Find("ui/button")->GetComponent<Button>()->interactable = true;
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

// The window framework's pointer listener passes an event on with RaycastAll and Execute: the first
// object under the pointer other than the one that got it receives it, and only that one.
TEST_F(EventSystemTest, AnEventCanBePassedOnToTheNextObjectUnderThePointer) {
    LoadCanvas(Box("bottom", 0, 0, 100, 100, kImage) + "," + Box("middle", 0, 0, 100, 100, kImage) + "," +
               Box("top", 0, 0, 100, 100, kImage));
    Rec("ui/bottom", {E::Click});
    Rec("ui/middle", {E::Click});
    Recorder* top = Rec("ui/top", {E::Click});
    top->onEvent = [this](E type, PointerEventData& data) {
        std::vector<RaycastResult> hits;
        ui().RaycastAll(scene_, data.position, hits);
        for (const RaycastResult& h : hits) {
            if (h.node == data.pointerCurrentRaycast.Get()) continue;
            EventSystem::Execute(h.node, type, data);
            break;
        }
    };
    Frame();
    Tap({50, 50});
    EXPECT_EQ(*log_, (std::vector<std::string>{"top:Click", "middle:Click"}));
}

TEST_F(EventSystemTest, PressSelectsAndTheSelectionIsUpdatedEveryFrame) {
    LoadCanvas(Box("a", 0, 0, 100, 100, kImage) + "," + Box("b", 200, 0, 100, 100, kImage));
    Rec("ui/a", {E::Select, E::Deselect, E::UpdateSelected});
    Rec("ui/b", {E::Select, E::Deselect});
    Frame();
    Tap({50, 50});
    Frame();
    Tap({250, 50});
    EXPECT_EQ(*log_, (std::vector<std::string>{"a:Select", "a:UpdateSelected", "a:UpdateSelected",
                                               "a:Deselect", "b:Select"}));
    EXPECT_EQ(ui().Events().currentSelected(), Find("ui/b"));
}

// Idle frames keep the frame they built; a tap at the same point after the screen changed under it reaches
// what is there now.
TEST_F(EventSystemTest, ATapWhereNothingMovedReachesWhatTheScreenShowsNow) {
    LoadCanvas(Box("a", 0, 0, 100, 100, kImage) + "," + Box("b", 0, 0, 100, 100, kImage));
    Rec("ui/a");
    Rec("ui/b");
    Node* b = Find("ui/b");
    b->SetActive(false);
    Frame();
    Frame();
    Tap({50, 50});
    b->SetActive(true);  // over a, the pointer where it was
    Frame();
    Frame();
    Tap({50, 50});
    b->SetLocalPosition(b->localPosition() + Vec3{300, 0, 0});
    Frame();
    Tap({50, 50});
    EXPECT_EQ(*log_, (std::vector<std::string>{"a:Down", "a:Up", "a:Click", "b:Down", "b:Up", "b:Click",
                                               "a:Down", "a:Up", "a:Click"}));
}
// A popup over a button closes on its own tap and says the screen changed (as the window stack does).
// What a tap close behind it, or a press held through the change, would have reached gets nothing.
TEST_F(EventSystemTest, AfterTheScreenChangesPressesReachNothingUntilItSettles) {
    LoadCanvas(Box("under", 0, 0, 400, 400, kImage) + "," + Box("popup", 0, 0, 400, 400, kImage) + "," +
               Box("list", 1000, 0, 400, 400, kImage));
    Rec("ui/under");
    Rec("ui/list", {E::InitializePotentialDrag, E::BeginDrag, E::Drag, E::EndDrag, E::Drop});
    Recorder* popup = Rec("ui/popup");
    popup->onEvent = [this](E type, PointerEventData&) {
        if (type != E::Click) return;
        Find("ui/popup")->SetActive(false);
        ui().Events().Settle();
    };
    Frame();

    Tap({50, 50});  // closes the popup
    const double changed = Time::time();
    EXPECT_TRUE(ui().Events().IsSettling());
    // Taps on what the popup uncovered, a frame apart, up to the end of the settle time: nothing.
    while (Time::time() - changed < ui().Events().settleTime - 1.5 / Time::targetFrame()) Tap({50, 50});
    EXPECT_EQ(*log_, (std::vector<std::string>{"popup:Down", "popup:Up", "popup:Click"}));
    Frames(2);
    EXPECT_FALSE(ui().Events().IsSettling());
    log_->clear();
    Tap({50, 50});
    EXPECT_EQ(*log_, (std::vector<std::string>{"under:Down", "under:Up", "under:Click"}));

    // A press held through a change: its Up still comes (a button lets go of its press look), no click.
    log_->clear();
    Down({50, 50});
    Frame();
    ui().Events().Settle();
    Frames(20);
    Up({50, 50});
    Frame();
    EXPECT_EQ(*log_, (std::vector<std::string>{"under:Down", "under:Up"}));

    // A drag held through a change ends there and drops nothing.
    log_->clear();
    Down({1100, 50});
    Frame();
    Move({1100, 150});
    Frame();
    ui().Events().Settle();
    Frames(20);
    Move({1100, 250});
    Frame();
    Up({1100, 250});
    Frame();
    EXPECT_EQ(*log_, (std::vector<std::string>{"list:InitializePotentialDrag", "list:BeginDrag", "list:Drag",
                                               "list:EndDrag"}));
}

}  // namespace
