/*
 * Routes the pointer events of a node to its callback lists and, when isPassEvent is set, on to
 * one more object under the pointer. Handle serves the events whose callbacks take just the node;
 * press and drag callbacks also take a vector, so their handlers call the lists themselves.
 * PassEvent does a fresh raycast and is guarded by a flag that all listeners share.
 */
#include "ui/window/UIEventTriggerListener.h"

#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "ui/window/UtilsNode.h"

using engine::PointerEventData;
using engine::PointerEventType;

namespace {
const bool kRegistered = engine::RegisterComponent<UIEventTriggerListener>(
    "UIEventTriggerListener", [](auto& t) { t.Field("isPassEvent", &UIEventTriggerListener::isPassEvent); });
}  // namespace

// Repeated calls for one node give the same listener, so callbacks set from different places meet
// in the same lists. A null node gives null.
UIEventTriggerListener* UIEventTriggerListener::Get(engine::Node* go) {
    return UtilsNode::MayComponent<UIEventTriggerListener>(go);
}

bool UIEventTriggerListener::TakesEvent(PointerEventType type) const {
    switch (type) {
        // Each drag phase is judged by its own list: with just onDrag filled, Drag is taken, while
        // BeginDrag and EndDrag still depend on the base class.
        case PointerEventType::BeginDrag:
            return !onDragStart.Empty() || EventTrigger::TakesEvent(type);
        case PointerEventType::Drag:
            return !onDrag.Empty() || EventTrigger::TakesEvent(type);
        case PointerEventType::EndDrag:
            return !onDragEnd.Empty() || EventTrigger::TakesEvent(type);
        default:
            return EventTrigger::TakesEvent(type);
    }
}

void UIEventTriggerListener::Handle(VoidDelegates& callbacks, PointerEventType type, PointerEventData& data,
                                    bool passes) {
    // Callbacks replace the trigger's own entries for this event; the two do not both run.
    if (!callbacks.Empty())
        callbacks.Invoke(node());
    else
        Run(type, data);
    if (passes) PassIfAsked(type, data);
}

void UIEventTriggerListener::OnPointerClick(PointerEventData& data) {
    Handle(onClick, PointerEventType::Click, data, true);
}

void UIEventTriggerListener::OnPointerDown(PointerEventData& data) {
    // Same steps as Handle, written out because onDown also takes a position and so has another
    // list type.
    if (!onDown.Empty())
        onDown.Invoke(node(), data.position);
    else
        Run(PointerEventType::Down, data);
    PassIfAsked(PointerEventType::Down, data);
}

void UIEventTriggerListener::OnPointerEnter(PointerEventData& data) {
    Handle(onEnter, PointerEventType::Enter, data, true);
}

void UIEventTriggerListener::OnPointerExit(PointerEventData& data) {
    Handle(onExit, PointerEventType::Exit, data, true);
}

void UIEventTriggerListener::OnPointerUp(PointerEventData& data) {
    Handle(onUp, PointerEventType::Up, data, true);
}

void UIEventTriggerListener::OnSelect(PointerEventData& data) {
    // Selection events stay with this node: the false keeps them from being passed on even when
    // isPassEvent is set.
    Handle(onSelect, PointerEventType::Select, data, false);
}

void UIEventTriggerListener::OnUpdateSelected(PointerEventData& data) {
    Handle(onUpdateSelect, PointerEventType::UpdateSelected, data, false);
}

void UIEventTriggerListener::OnBeginDrag(PointerEventData& data) {
    onDragStart.Invoke(node());
    PassIfAsked(PointerEventType::BeginDrag, data);
}

void UIEventTriggerListener::OnDrag(PointerEventData& data) {
    onDrag.Invoke(node(), data.delta);
    PassIfAsked(PointerEventType::Drag, data);
}

void UIEventTriggerListener::OnEndDrag(PointerEventData& data) {
    onDragEnd.Invoke(node(), data.delta);
    PassIfAsked(PointerEventType::EndDrag, data);
}

void UIEventTriggerListener::PassIfAsked(PointerEventType type, PointerEventData& data) {
    if (isPassEvent) PassEvent(type, data);
}

void UIEventTriggerListener::PassEvent(PointerEventType type, PointerEventData& data) {
    // A passed event is not passed on again: two passing listeners stacked over each other would
    // otherwise hand the event back and forth without end.
    static bool passing = false;
    // The flag is static because the nested call comes from a different listener, which could not
    // see a member of this one.
    engine::Scene* scene = node() ? node()->scene() : nullptr;
    if (!scene || passing) return;
    std::vector<engine::RaycastResult> hits;
    engine::UiSystem::Get().RaycastAll(*scene, data.position, hits);
    const engine::Node* receiver = data.pointerCurrentRaycast.Get();
    for (const engine::RaycastResult& hit : hits) {
        // With hits catcher, button, panel and the catcher as receiver, the catcher is skipped,
        // the button gets the event, and the return keeps it from the panel.
        if (hit.node == receiver) continue;
        passing = true;
        engine::EventSystem::Execute(hit.node, type, data);
        passing = false;
        return;
    }
}
