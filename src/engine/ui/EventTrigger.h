#pragma once
// EventTrigger: a component that runs callbacks on the pointer events of its node. It is the base of
// components that want the pointer events as plain virtual calls (the window framework's pointer
// listener derives from it): each event has a virtual handler whose default runs the callbacks added for
// that event with AddListener.
//
// Which events it takes: enter, exit, down, up, click, select and update-selected always (like a button, it
// is the target of presses on its node and below); the drag events, drop and scroll only when callbacks
// for them exist or a subclass says so by overriding TakesEvent, so that a list entry with only a click
// callback does not stop a drag from scrolling the list it is in.
#include <array>

#include "engine/scene/Component.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class EventTrigger : public Component, public PointerHandler {
public:
    CallbackList<PointerEventData&>& Entry(PointerEventType type) { return entries_[static_cast<int>(type)]; }
    CallbackList<PointerEventData&>::Id AddListener(PointerEventType type,
                                                    std::function<void(PointerEventData&)> fn) {
        return Entry(type).Add(std::move(fn));
    }
    void RemoveAllListeners(PointerEventType type) { Entry(type).RemoveAll(); }

    bool HandlesPointerEvent(PointerEventType type) const final;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) final;

    virtual void OnPointerEnter(PointerEventData& data) { Run(PointerEventType::Enter, data); }
    virtual void OnPointerExit(PointerEventData& data) { Run(PointerEventType::Exit, data); }
    virtual void OnPointerDown(PointerEventData& data) { Run(PointerEventType::Down, data); }
    virtual void OnPointerUp(PointerEventData& data) { Run(PointerEventType::Up, data); }
    virtual void OnPointerClick(PointerEventData& data) { Run(PointerEventType::Click, data); }
    virtual void OnSelect(PointerEventData& data) { Run(PointerEventType::Select, data); }
    virtual void OnUpdateSelected(PointerEventData& data) { Run(PointerEventType::UpdateSelected, data); }
    virtual void OnBeginDrag(PointerEventData& data) { Run(PointerEventType::BeginDrag, data); }
    virtual void OnDrag(PointerEventData& data) { Run(PointerEventType::Drag, data); }
    virtual void OnEndDrag(PointerEventData& data) { Run(PointerEventType::EndDrag, data); }
    virtual void OnDrop(PointerEventData& data) { Run(PointerEventType::Drop, data); }
    virtual void OnScroll(PointerEventData& data) { Run(PointerEventType::Scroll, data); }
    virtual void OnDeselect(PointerEventData& data) { Run(PointerEventType::Deselect, data); }
    virtual void OnInitializePotentialDrag(PointerEventData& data) {
        Run(PointerEventType::InitializePotentialDrag, data);
    }

protected:
    // Whether this trigger takes `type`; the default is described above. Overrides usually add their own
    // condition to it (`return onDrag || EventTrigger::TakesEvent(type)`).
    virtual bool TakesEvent(PointerEventType type) const;
    // Runs the callbacks added for `type`.
    void Run(PointerEventType type, PointerEventData& data) { Entry(type).Invoke(data); }
    bool HasListeners(PointerEventType type) const { return !entries_[static_cast<int>(type)].Empty(); }

private:
    std::array<CallbackList<PointerEventData&>, kPointerEventTypeCount> entries_;
};

}  // namespace engine
