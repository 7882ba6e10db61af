#pragma once
// EventSystem: routes pointer input to the UI, owned by UiSystem. It keeps one PointerEventData per
// pointer (the mouse, each finger), hit-tests each pointer event against the last built UI frame and
// sends the toolkit's events the way the game's widgets expect:
//
//   down     Enter/Exit to what the pointer is now over, then Down to the first handler of Down up from
//            the hit node (else the first handler of Click), which becomes `pointerPress`; the first
//            handler of Drag up from the hit gets InitializePotentialDrag; the selection moves to the
//            first Select handler (Deselect to the old one)
//   move     Enter/Exit; past the drag threshold BeginDrag, then Drag, to the drag handler (the press is
//            released first when that is another object, so a button does not click after a drag)
//   up       Up to `pointerPress`; Click to it when the release is over the same click handler and no
//            drag began; Drop up from the hit when dragging; EndDrag; a finger then leaves (Exit)
//   wheel    Scroll up from the hit
//
// Settling: when the screen changes under the pointers (a window shown or hidden, a board dealt anew),
// Settle() makes the presses that began before it reach nothing more (the pressed object still gets its
// Up, but no Click or Drop follows, and a drag ends), and presses that come within `settleTime` after it
// reach nothing at all; keyboard presses (Enter, Space, Back) in that time are dropped too. So a double tap
// on a button that closes a window does not land on what the window uncovers.
//
// Fingers are routed independently, so a second finger neither breaks nor steals the first one's tap.
// The selected object gets UpdateSelected every frame. Main thread only.
#include <map>
#include <vector>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Node;
class Graphic;

struct RaycastResult {
    Node* node = nullptr;  // the node of the graphic hit
    Graphic* graphic = nullptr;
    int layer = 0;  // 0 for the topmost layer hit, growing downwards
};

class EventSystem {
public:
    // Sends `type` to every handler on `node` that takes it; true when one did.
    static bool Execute(Node* node, PointerEventType type, PointerEventData& data);
    // The first node from `node` up through its ancestors with a handler that takes `type`, or null.
    static Node* GetEventHandler(Node* node, PointerEventType type);
    // Execute on GetEventHandler(node, type); returns the node that handled it, or null.
    static Node* ExecuteHierarchy(Node* node, PointerEventType type, PointerEventData& data);

    // Pointer phases, in screen pixels. UiSystem feeds them from Input; tests may call them directly.
    void PointerDown(int pointerId, Vec2 position);
    void PointerMove(int pointerId, Vec2 position);
    void PointerUp(int pointerId, Vec2 position);
    void Scroll(Vec2 position, Vec2 delta);
    // Once per frame after the pointer events: UpdateSelected to the selected object.
    void UpdateSelected();

    Node* currentSelected() const { return selected_.Get(); }
    void SetSelected(Node* node, PointerEventData* data = nullptr);
    // The pointer's data while it is known (the mouse always after its first event; a finger while down).
    PointerEventData* GetPointer(int pointerId);
    bool IsPointerOverUi(int pointerId);
    // Movement in pixels before a press turns into a drag.
    float dragThreshold = 10;
    // Two presses on one object within this many seconds count as a double click (clickCount 2).
    double doubleClickTime = 0.3;

    // The screen under the pointers has changed: see "Settling" above. The window stack calls it when its
    // top changes; any layer that pops up over the windows (a message box, a gate) calls it as well.
    void Settle();
    // True within `settleTime` of the last Settle (game time).
    bool IsSettling() const;
    double settleTime = 0.25;

    void Reset();

private:
    friend class UiSystem;
    explicit EventSystem(class UiSystem& ui) : ui_(ui) {}
    Node* HitTop(Vec2 position);
    PointerEventData& MovedPointer(int id, Vec2 position);
    void HandleEnterExit(PointerEventData& data, Node* newEnter);
    void ProcessDrag(PointerEventData& data);
    void Release(PointerEventData& data, Node* over);
    // A press that settling keeps from reaching anything.
    static void DropPress(PointerEventData& data);
    bool IsStale(const PointerEventData& data) const { return data.pressEpoch != epoch_; }

    UiSystem& ui_;
    std::map<int, PointerEventData> pointers_;
    Ref<Node> selected_;
    std::vector<RaycastResult> hits_;
    int epoch_ = 0;  // counts the Settle calls
    bool settling_ = false;
    double settleStart_ = 0;
};

}  // namespace engine
