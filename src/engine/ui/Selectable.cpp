/*
 * Keeps the hover and press flags from pointer events, derives one state from them and the
 * interactable flag, and pushes that state's tint to the target graphic. Pointer events apply the
 * state at once; Update applies it again each frame, because SetInteractable merely sets a flag.
 */
#include "engine/ui/Selectable.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    shownValid_ = false;
    ApplyState();
}

// Gives the graphic back its untinted look and forgets hover and press, whose Exit and Up may not
// arrive while disabled.
void Selectable::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    if (Graphic* g = targetGraphic.Get(); g && tintByState) g->SetStateTint(Color::White());
    shownValid_ = false;
}

void Selectable::Update() {
    ApplyState();
}

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    // A press counts only while the pointer is over the widget: sliding off shows Normal, sliding
    // back shows Pressed again.
    if (pressed_ && hovered_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyState() {
    State s = CurrentState();
    // The tint is sent on a change of state only; clearing shownValid_ forces it to be sent again.
    if (shownValid_ && s == shown_) return;
    shown_ = s;
    shownValid_ = true;
    Graphic* g = targetGraphic.Get();
    if (!g || !tintByState) return;
    switch (s) {
        case State::Normal:
            g->SetStateTint(normalColor);
            break;
        case State::Highlighted:
            g->SetStateTint(highlightedColor);
            break;
        case State::Pressed:
            g->SetStateTint(pressedColor);
            break;
        case State::Disabled:
            g->SetStateTint(disabledColor);
            break;
    }
}

bool Selectable::HandlesPointerEvent(PointerEventType type) const {
    switch (type) {
        case PointerEventType::Enter:
        case PointerEventType::Exit:
        case PointerEventType::Down:
        case PointerEventType::Up:
        case PointerEventType::Select:
        case PointerEventType::Deselect:
            return true;
        default:
            return false;
    }
}

void Selectable::OnPointerEvent(PointerEventType type, PointerEventData&) {
    switch (type) {
        case PointerEventType::Enter:
            hovered_ = true;
            break;
        case PointerEventType::Exit:
            hovered_ = false;
            break;
        case PointerEventType::Down:
            if (IsInteractable()) pressed_ = true;
            break;
        case PointerEventType::Up:
            pressed_ = false;
            break;
        default:
            break;
    }
    ApplyState();
}

}  // namespace engine
