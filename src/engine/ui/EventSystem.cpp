/*
 * Turns pointer positions into events on UI nodes. HitTop finds the node under a position,
 * GetEventHandler searches upwards from it, and Execute calls the handlers on the node found. What
 * a press found is kept per pointer in pointers_ until Release, so PointerDown, PointerMove and
 * PointerUp have to come in that order for a press. Settle raises epoch_, and a press stamped with
 * another epoch is stale: ProcessDrag ends its drag and Release sends it no Click or Drop. Nodes
 * are held by Ref because handlers can destroy them between events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"

namespace engine {

const char* PointerEventName(PointerEventType type) {
    // The names follow the order of PointerEventType, whose value is the index.
    static const char* const kNames[kPointerEventTypeCount] = {
        "Enter",     "Exit", "Down",    "Up",   "Click",  "Select",   "UpdateSelected",
        "BeginDrag", "Drag", "EndDrag", "Drop", "Scroll", "Deselect", "InitializePotentialDrag"};
    int i = static_cast<int>(type);
    return i >= 0 && i < kPointerEventTypeCount ? kNames[i] : "?";
}

namespace {

// Applies the same test as Execute but collects nothing, so a node found by GetEventHandler has
// something to run.
bool NodeTakes(const Node* node, PointerEventType type) {
    for (const auto& c : node->components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->HandlesPointerEvent(type)) return true;
    }
    return false;
}

}  // namespace

bool EventSystem::Execute(Node* node, PointerEventType type, PointerEventData& data) {
    if (!node || !node->activeInHierarchy()) return false;
    // Handlers may add or remove components: collect first, and skip any that died or went inactive.
    std::vector<Ref<Component>> targets;
    for (const auto& c : node->components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->HandlesPointerEvent(type))
            targets.emplace_back(c.get());
    }
    bool any = false;
    for (const Ref<Component>& t : targets) {
        Component* c = t.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        // The cast cannot give null: targets holds only components for which it succeeded above.
        dynamic_cast<PointerHandler*>(c)->OnPointerEvent(type, data);
        any = true;
    }
    // A handler may have changed the UI, so the built frame no longer counts as current.
    if (any) UiSystem::Get().frameStale_ = true;
    return any;
}

Node* EventSystem::GetEventHandler(Node* node, PointerEventType type) {
    for (Node* n = node; n; n = n->parent()) {
        // The search stops below the scene's root, so a handler on the root itself is not found.
        if (n->scene() && n == n->scene()->Root()) break;
        if (NodeTakes(n, type)) return n;
    }
    return nullptr;
}

Node* EventSystem::ExecuteHierarchy(Node* node, PointerEventType type, PointerEventData& data) {
    Node* h = GetEventHandler(node, type);
    return h && Execute(h, type, data) ? h : nullptr;
}

Node* EventSystem::HitTop(Vec2 position) {
    Scene* scene = ui_.InputScene();
    if (!scene) return nullptr;
    ui_.RaycastAll(*scene, position, hits_);
    return hits_.empty() ? nullptr : hits_.front().node;
}

PointerEventData* EventSystem::GetPointer(int pointerId) {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerOverUi(int pointerId) {
    PointerEventData* d = GetPointer(pointerId);
    return d && d->pointerCurrentRaycast;
}

void EventSystem::HandleEnterExit(PointerEventData& data, Node* newEnter) {
    // Leaving everything (no target, or the pointer is gone).
    if (!newEnter || !data.pointerEnter) {
        // Moved out first, so that an Exit handler that comes back in here cannot change the list
        // being walked.
        std::vector<Ref<Node>> hovered = std::move(data.hovered);
        data.hovered.clear();
        for (auto& h : hovered) Execute(h.Get(), PointerEventType::Exit, data);
        data.pointerEnter.Reset();
        if (!newEnter) return;
    }
    if (data.pointerEnter.Get() == newEnter) return;
    // Exit up to the common ancestor, enter from the new node up to it.
    Node* common = nullptr;
    // Going from A/B/C to A/D, the common node is A: C and B get Exit, D gets Enter, and A gets
    // neither. Going to a child of the old node, the old node itself is common and gets no Exit.
    for (Node* a = data.pointerEnter.Get(); a && !common; a = a->parent())
        if (newEnter->IsChildOf(a)) common = a;
    for (Node* t = data.pointerEnter.Get(); t && t != common; t = t->parent()) {
        Execute(t, PointerEventType::Exit, data);
        std::erase_if(data.hovered, [t](const Ref<Node>& h) { return !h || h.Get() == t; });
    }
    data.pointerEnter = newEnter;
    for (Node* t = newEnter; t && t != common; t = t->parent()) {
        if (t->scene() && t == t->scene()->Root()) break;
        Execute(t, PointerEventType::Enter, data);
        data.hovered.emplace_back(t);
    }
}

void EventSystem::SetSelected(Node* node, PointerEventData* data) {
    if (selected_.Get() == node) return;
    PointerEventData local;
    PointerEventData& d = data ? *data : local;
    Node* old = selected_.Get();
    // Stored before the events go out, so a Deselect handler that asks currentSelected gets the
    // new node.
    selected_ = node;
    if (old) Execute(old, PointerEventType::Deselect, d);
    if (node) Execute(node, PointerEventType::Select, d);
}

// The pointer's state, moved to `position` for a new event.
PointerEventData& EventSystem::MovedPointer(int id, Vec2 position) {
    // References into a std::map stay valid when other ids are added, so callers can hold this one
    // while handlers run.
    PointerEventData& d = pointers_[id];
    d.pointerId = id;
    d.delta = position - d.position;
    d.position = position;
    d.used = false;
    return d;
}

void EventSystem::Settle() {
    ++epoch_;
    settling_ = true;
    settleStart_ = Time::time();
}

bool EventSystem::IsSettling() const {
    if (!settling_) return false;
    // With settleTime 0.25 and a Settle at 10.0, a press at 10.1 is dropped and one at 10.25 goes
    // through. The 1e-9 keeps rounding from holding back a press right at the end.
    double since = Time::time() - settleStart_;
    // A clock that went back (a fresh clock in tests) ends it too.
    return since >= 0 && since < settleTime - 1e-9;
}

void EventSystem::DropPress(PointerEventData& d) {
    // With all of this cleared, a finger's later moves return early and its release finds nothing
    // to click or end.
    d.eligibleForClick = false;
    d.dragging = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerDrag.Reset();
}

void EventSystem::PointerDown(int id, Vec2 position) {
    PointerEventData& d = MovedPointer(id, position);
    if (IsSettling()) {
        d.pressPosition = position;
        DropPress(d);
        return;
    }
    d.pressEpoch = epoch_;
    Node* over = HitTop(position);
    d.pointerCurrentRaycast = over;
    HandleEnterExit(d, over);

    d.eligibleForClick = true;
    // The distance from the pointer's last position to a new press is not a movement.
    d.delta = {0, 0};
    d.dragging = false;
    // Set again for each press before InitializePotentialDrag goes out, so a handler of that event
    // can clear it to start the drag without the threshold.
    d.useDragThreshold = true;
    d.pressPosition = position;
    d.pointerPressRaycast = over;

    // Pressing somewhere else takes the selection away from what was selected.
    Node* selectHandler = GetEventHandler(over, PointerEventType::Select);
    if (selectHandler != selected_.Get()) SetSelected(selectHandler, &d);

    Node* pressed = ExecuteHierarchy(over, PointerEventType::Down, d);
    // A widget that takes Click but not Down still has to become pointerPress, or Release would
    // not send it the Click.
    if (!pressed) pressed = GetEventHandler(over, PointerEventType::Click);
    double now = Time::time();
    if (pressed && pressed == d.pointerPress.Get() && now - d.clickTime < doubleClickTime)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = over;

    d.pointerDrag = GetEventHandler(over, PointerEventType::Drag);
    if (Node* drag = d.pointerDrag.Get()) Execute(drag, PointerEventType::InitializePotentialDrag, d);
}

void EventSystem::ProcessDrag(PointerEventData& d) {
    Node* drag = d.pointerDrag.Get();
    if (!drag) return;
    if (IsStale(d)) {
        // The screen changed under this press: its drag ends, and it will not click.
        if (d.dragging) Execute(drag, PointerEventType::EndDrag, d);
        d.dragging = false;
        d.pointerDrag.Reset();
        d.eligibleForClick = false;
        return;
    }
    if (!d.dragging) {
        Vec2 moved = d.position - d.pressPosition;
        // Moving 6 across and 8 down is exactly 10 pixels, which reaches the default threshold.
        bool far = std::hypot(moved.x, moved.y) >= dragThreshold;
        if (d.useDragThreshold && !far) return;
        Execute(drag, PointerEventType::BeginDrag, d);
        d.dragging = true;
    }
    // A drag that is not the pressed object's own ends the press: no click after it.
    if (d.pointerPress.Get() != d.pointerDrag.Get()) {
        // On later moves pointerPress is already empty, so this branch runs again but Execute
        // returns at once for null.
        Execute(d.pointerPress.Get(), PointerEventType::Up, d);
        d.eligibleForClick = false;
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
    }
    // Read anew rather than through drag, since BeginDrag or Up may have destroyed the node.
    Execute(d.pointerDrag.Get(), PointerEventType::Drag, d);
}

void EventSystem::PointerMove(int id, Vec2 position) {
    PointerEventData& d = MovedPointer(id, position);
    bool pressed = d.pointerPress || d.pointerDrag || d.eligibleForClick;
    // A finger that is not down has nothing to move (an event out of order); the mouse hovers.
    if (id != PointerEventData::kMouse && !pressed) return;
    Node* over = HitTop(position);
    d.pointerCurrentRaycast = over;
    HandleEnterExit(d, over);
    if (pressed) ProcessDrag(d);
}

void EventSystem::Release(PointerEventData& d, Node* over) {
    const bool live = !IsStale(d);  // read first: the click itself may change the screen
    Execute(d.pointerPress.Get(), PointerEventType::Up, d);
    Node* clickHandler = GetEventHandler(over, PointerEventType::Click);
    if (!live) {
        // Began before the screen changed: nothing more than the Up.
    } else if (d.pointerPress && d.pointerPress.Get() == clickHandler && d.eligibleForClick) {
        Execute(d.pointerPress.Get(), PointerEventType::Click, d);
    } else if (d.pointerDrag && d.dragging) {
        // Sent while pointerDrag is still set, so the receiver can read from the data what is
        // being dropped.
        ExecuteHierarchy(over, PointerEventType::Drop, d);
    }
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    if (d.pointerDrag && d.dragging) Execute(d.pointerDrag.Get(), PointerEventType::EndDrag, d);
    d.dragging = false;
    d.pointerDrag.Reset();
}

void EventSystem::PointerUp(int id, Vec2 position) {
    PointerEventData& d = MovedPointer(id, position);
    Node* over = HitTop(position);
    d.pointerCurrentRaycast = over;
    // With no move event in between, a release 50 pixels away still starts the drag here, before
    // Release decides on the Click.
    if (d.dragging || d.pointerDrag) ProcessDrag(d);  // a last movement that came with the release
    Release(d, over);
    if (id == PointerEventData::kMouse) {
        HandleEnterExit(d, over);
    } else {
        // A lifted finger is gone: it leaves what it was over.
        HandleEnterExit(d, nullptr);
        // Has to come last: d refers into the map and dies with this entry.
        pointers_.erase(id);
    }
}

void EventSystem::Scroll(Vec2 position, Vec2 delta) {
    PointerEventData& d = pointers_[PointerEventData::kMouse];
    d.position = position;
    d.scrollDelta = delta;
    Node* over = HitTop(position);
    d.pointerCurrentRaycast = over;
    ExecuteHierarchy(over, PointerEventType::Scroll, d);
    // The mouse's data outlives this call, so the amount must not remain for later events.
    d.scrollDelta = {0, 0};
}

void EventSystem::UpdateSelected() {
    Node* s = selected_.Get();
    // Asked every frame: most selected objects take no UpdateSelected, and finding that out needs no list.
    if (!s || !s->activeInHierarchy() || !NodeTakes(s, PointerEventType::UpdateSelected)) return;
    // Fresh data, as this event belongs to no pointer.
    PointerEventData d;
    Execute(s, PointerEventType::UpdateSelected, d);
}

void EventSystem::Reset() {
    // Pointers and selection are dropped without sending Exit, Deselect or EndDrag, and epoch_
    // keeps its count.
    settling_ = false;
    pointers_.clear();
    selected_.Reset();
    hits_.clear();
}

}  // namespace engine
