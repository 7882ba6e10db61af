// The pointer listener: callbacks with the node, the trigger's own entries as fallback, drags.
#include <string>
#include <vector>

#include "ui/UiTestScene.h"
#include "ui/window/UIEventTriggerListener.h"
#include "ui/window/UtilsUI.h"

using engine::Node;
using engine::PointerEventType;
using engine::Vec2;

namespace {

// Simulates taps and drags on one square pad and checks what its pointer listener reports. The
// fixture builds the pad, gets the listener from it and runs a frame, all before any input is
// sent. Callbacks append to a shared list, so the expectations fix their order as well as their
// number. Some are added on the listener itself and others through the UtilsUI setters, which
// reach the same listener.
const char* kPad = R"({ "name": "ui", "components": [ { "type": "Canvas" }, { "type": "CanvasScaler" } ],
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
  "children": [ { "name": "pad", "rect": { "size": [400, 400] }, "components": [ { "type": "Image" } ] } ] })";

class UIEventTriggerListenerTest : public uitest::UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        pad = Build(kPad)->Find("pad");
        listener = UIEventTriggerListener::Get(pad);
        Frame();
    }
    Node* pad = nullptr;
    UIEventTriggerListener* listener = nullptr;
    std::vector<std::string> calls;
};

TEST_F(UIEventTriggerListenerTest, PointerEventsReachTheCallbacksWithTheNode) {
    Vec2 downAt;
    listener->onDown.Add([&](Node* n, Vec2 p) {
        calls.push_back(n == pad ? "down" : "?");
        downAt = p;
    });
    listener->onUp.Add([&](Node*) { calls.push_back("up"); });
    listener->onClick.Add([&](Node*) { calls.push_back("click"); });
    listener->onEnter.Add([&](Node*) { calls.push_back("enter"); });
    // The point is 40 units off the pad's centre (960, 540) on both axes and still within its half
    // size of 200, so downAt shows that the pointer position arrives, not the centre of the pad.
    Tap({1000, 500});
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "down", "up", "click"}));
    EXPECT_EQ(downAt, (Vec2{1000, 500}));
}

TEST_F(UIEventTriggerListenerTest, WithoutACallbackTheTriggersOwnEntriesRun) {
    listener->AddListener(PointerEventType::Click,
                          [&](engine::PointerEventData&) { calls.push_back("entry"); });
    Tap({960, 540});
    EXPECT_EQ(calls, (std::vector<std::string>{"entry"}));
    calls.clear();
    UtilsUI::SetOnClick(pad, [&](Node*) { calls.push_back("callback"); });
    Tap({960, 540});
    EXPECT_EQ(calls, (std::vector<std::string>{"callback"}));  // the entry is skipped now
}

TEST_F(UIEventTriggerListenerTest, DragCallbacksGetTheMovement) {
    std::vector<Vec2> moves;
    UtilsUI::SetOnDragStart(pad, [&](Node*) { calls.push_back("start"); });
    UtilsUI::SetOnDrag(pad, [&](Node*, Vec2 d) { moves.push_back(d); });
    UtilsUI::SetOnDragEnd(pad, [&](Node*, Vec2) { calls.push_back("end"); });
    Press({960, 540});
    Move({1000, 540});
    Move({1030, 560});
    Release({1030, 560});
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "end"}));
    // The indexing below needs two entries. More are allowed, so a further movement reported at
    // the release does not fail the test.
    ASSERT_GE(moves.size(), 2u);
    // Each movement is counted from the previous position, not from the press: 1000 - 960 = 40
    // first, then 1030 - 1000 = 30 and 560 - 540 = 20.
    EXPECT_EQ(moves[0], (Vec2{40, 0}));
    EXPECT_EQ(moves[1], (Vec2{30, 20}));
}

}  // namespace
