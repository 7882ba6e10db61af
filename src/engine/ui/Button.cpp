/*
 * Turns clicks, from pointer events or from code, into OnClick calls through Press, and leaves the
 * other pointer events to Selectable.
 */
#include "engine/ui/Button.h"

#include "engine/ui/UiFields.h"

namespace engine {
namespace {

const bool kRegistered = RegisterComponent<Button>("Button", [](auto& t) { SelectableFields(t); });

}  // namespace

void Button::Press() {
    // Checked here so that both ways in obey it.
    if (IsInteractable()) OnClick.Invoke();
}

bool Button::HandlesPointerEvent(PointerEventType type) const {
    return type == PointerEventType::Click || Selectable::HandlesPointerEvent(type);
}

void Button::OnPointerEvent(PointerEventType type, PointerEventData& data) {
    if (type == PointerEventType::Click) {
        Press();
        return;
    }
    Selectable::OnPointerEvent(type, data);
}

}  // namespace engine
