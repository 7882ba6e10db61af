/*
 * Registers the component and turns the single OnPointerEvent entry into one virtual handler call
 * for each event type; the default handlers run the callbacks of that type. Both entry points are
 * final, so a subclass changes what is taken through TakesEvent and what happens through the
 * separate handlers. OnPointerEvent does not consult TakesEvent itself: asking HandlesPointerEvent
 * first is up to the caller.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {
const bool kRegistered = RegisterComponent<EventTrigger>("EventTrigger");
}  // namespace

bool EventTrigger::TakesEvent(PointerEventType type) const {
    switch (type) {
        case PointerEventType::Enter:
        case PointerEventType::Exit:
        case PointerEventType::Down:
        case PointerEventType::Up:
        case PointerEventType::Click:
        case PointerEventType::Select:
        case PointerEventType::UpdateSelected:
        case PointerEventType::Deselect:
            return true;
        // Asked anew on each call: adding a first Drag callback makes the trigger take drags, and
        // RemoveAllListeners(Drag) lets them go again.
        default:
            return HasListeners(type);
    }
}

bool EventTrigger::HandlesPointerEvent(PointerEventType type) const {
    return TakesEvent(type);
}

void EventTrigger::OnPointerEvent(PointerEventType type, PointerEventData& data) {
    // There is no default branch, so a type without a case is silently ignored; a new event type
    // needs a case here too.
    switch (type) {
        case PointerEventType::Enter:
            OnPointerEnter(data);
            break;
        case PointerEventType::Exit:
            OnPointerExit(data);
            break;
        case PointerEventType::Down:
            OnPointerDown(data);
            break;
        case PointerEventType::Up:
            OnPointerUp(data);
            break;
        case PointerEventType::Click:
            OnPointerClick(data);
            break;
        case PointerEventType::Select:
            OnSelect(data);
            break;
        case PointerEventType::UpdateSelected:
            OnUpdateSelected(data);
            break;
        case PointerEventType::BeginDrag:
            OnBeginDrag(data);
            break;
        case PointerEventType::Drag:
            OnDrag(data);
            break;
        case PointerEventType::EndDrag:
            OnEndDrag(data);
            break;
        case PointerEventType::Drop:
            OnDrop(data);
            break;
        case PointerEventType::Scroll:
            OnScroll(data);
            break;
        case PointerEventType::Deselect:
            OnDeselect(data);
            break;
        case PointerEventType::InitializePotentialDrag:
            OnInitializePotentialDrag(data);
            break;
    }
}

}  // namespace engine
