#pragma once
// Button: a Selectable that reports clicks. `OnClick` callbacks run, in the order added, when a press
// and a release land on the button (or on its children that have no handler of their own), and from the
// keyboard when it is focused and Enter or Space is pressed. Nothing runs while it is not interactable.
#include "engine/ui/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    CallbackList<> OnClick;

    // Clicks the button from code, as a tap would (nothing when it is not interactable).
    void Press();

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;
};

}  // namespace engine
