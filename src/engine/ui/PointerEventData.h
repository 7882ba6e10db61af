#pragma once
// PointerEventData: what the event system knows about one pointer (the mouse, or one finger) while it
// routes that pointer's events, handed to every handler it calls. Positions are screen pixels (origin top
// left, y down); UiSystem::ScreenToDesign turns them into design coordinates.
//
// The node fields say who is involved: `pointerCurrentRaycast` is the topmost object under the pointer now
// (the one that received the event, as far as passing an event on is concerned), `pointerEnter` the object
// the pointer is over for enter/exit, `pointerPress` the handler that took the press, `pointerDrag` the one
// that takes the drag. They read as none once their node is destroyed.
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

class Node;

// The pointer events of the UI toolkit. The first ten are the ones an event trigger offers callbacks for.
enum class PointerEventType {
    Enter,
    Exit,
    Down,
    Up,
    Click,
    Select,
    UpdateSelected,
    BeginDrag,
    Drag,
    EndDrag,
    // Also routed by the event system:
    Drop,
    Scroll,
    Deselect,
    InitializePotentialDrag,
};
constexpr int kPointerEventTypeCount = 14;
const char* PointerEventName(PointerEventType type);

struct PointerEventData {
    static constexpr int kMouse = -1;     // the mouse pointer's id; fingers are 0, 1, 2, ...
    static constexpr int kKeyboard = -2;  // a press made from the keyboard (Enter on the focused object)

    int pointerId = kMouse;
    Vec2 position;       // now
    Vec2 delta;          // movement since the previous event of this pointer
    Vec2 pressPosition;  // where the press began
    Vec2 scrollDelta;    // wheel movement (Scroll only)
    int clickCount = 0;
    double clickTime = 0;  // engine clock time of the last press
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // a handler of InitializePotentialDrag may clear it to drag at once
    bool used = false;
    int pressEpoch = 0;  // the event system's settle count when this press began (EventSystem::Settle)

    Ref<Node> pointerCurrentRaycast;  // topmost object under the pointer
    Ref<Node> pointerPressRaycast;    // topmost object under the pointer when it was pressed
    Ref<Node> pointerEnter;
    Ref<Node> pointerPress;
    Ref<Node> rawPointerPress;
    Ref<Node> pointerDrag;
    std::vector<Ref<Node>> hovered;  // pointerEnter and its ancestors that received Enter

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace engine
