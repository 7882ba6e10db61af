#pragma once
// UIEventTriggerListener: turns the pointer events of its node into plain callbacks that take the node
// (click, press, release, enter, exit, select, drag). Without a callback for an event the trigger's own
// entries run instead. With isPassEvent set, an event is also handed to the next object under the
// pointer after this one has handled it (one further object, never more), so a transparent catcher can
// sit over a button without swallowing its taps.
//
// Get(node) finds or adds the listener; UtilsUI::SetOnClick and friends go through it.
#include <functional>

#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/EventTrigger.h"

class UIEventTriggerListener : public engine::EventTrigger {
public:
    using VoidDelegate = std::function<void(engine::Node*)>;
    using Vector2Delegate = std::function<void(engine::Node*, engine::Vec2)>;
    // Several callbacks per event, run in the order they were added.
    using VoidDelegates = engine::CallbackList<engine::Node*>;
    using Vector2Delegates = engine::CallbackList<engine::Node*, engine::Vec2>;

    bool isPassEvent = false;
    VoidDelegates onClick;
    Vector2Delegates onDown;  // with the pointer's screen position
    VoidDelegates onEnter;
    VoidDelegates onExit;
    VoidDelegates onUp;
    VoidDelegates onSelect;
    VoidDelegates onUpdateSelect;
    VoidDelegates onDragStart;
    Vector2Delegates onDrag;     // with the pointer's movement since the previous event
    Vector2Delegates onDragEnd;  // with the last movement

    static UIEventTriggerListener* Get(engine::Node* go);

    void OnPointerClick(engine::PointerEventData& data) override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnSelect(engine::PointerEventData& data) override;
    void OnUpdateSelected(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    // Hands the event of `type` to the topmost object under the pointer that is not the one that got it.
    void PassEvent(engine::PointerEventType type, engine::PointerEventData& data);

protected:
    // The drag events are taken only while someone listens for them, so a listener with just a click
    // callback does not stop a scroll view below from scrolling.
    bool TakesEvent(engine::PointerEventType type) const override;

private:
    void Handle(VoidDelegates& callbacks, engine::PointerEventType type, engine::PointerEventData& data,
                bool passes);
    void PassIfAsked(engine::PointerEventType type, engine::PointerEventData& data);
};
