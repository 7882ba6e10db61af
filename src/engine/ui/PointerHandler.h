#pragma once
// PointerHandler: the interface of a component that takes pointer events from the event system. A
// component derives from Component and from this, says which events it takes, and gets them in one call.
// The event system calls only handlers whose component is enabled and whose node is active.
//
// Which handler gets an event: the event system hits the topmost raycast-target graphic under the
// pointer and walks from its node up through the ancestors to the first node with a handler that takes the
// event (a press on a button's label reaches the button; a drag on a button inside a scroll view, which the
// button does not take, reaches the scroll view).
#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool HandlesPointerEvent(PointerEventType type) const = 0;
    virtual void OnPointerEvent(PointerEventType type, PointerEventData& data) = 0;
};

}  // namespace engine
