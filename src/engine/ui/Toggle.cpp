/*
 * Holds an on/off state, shows it through a graphic's alpha and reports its changes. Taps and both
 * setters go through Set, which applies the group's rules before the state is shown and reported.
 * group_ is the group wanted and registeredIn_ the one actually joined, so a disabled toggle
 * leaves its group yet rejoins it when enabled.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/DumpWriter.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFields.h"

namespace engine {

const bool Toggle::registered_ = RegisterComponent<Toggle>("Toggle", [](auto& t) {
    SelectableFields(t);
    t.Field("isOn", &Toggle::isOn_);
    t.Field("graphic", &Toggle::graphic);
    t.Field("group", &Toggle::group_);
});

void Toggle::Awake() {
    Selectable::Awake();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetGroup(group_.Get());
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = registeredIn_.Get()) g->UnregisterToggle(this);
    registeredIn_.Reset();
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = registeredIn_.Get()) g->UnregisterToggle(this);
    registeredIn_.Reset();
}

// Leaves the joined group before entering the new one. An inactive toggle only stores group_;
// OnEnable calls this again to join.
void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (ToggleGroup* g = registeredIn_.Get()) g->UnregisterToggle(this);
    registeredIn_.Reset();
    group_ = newGroup;
    if (!newGroup || !IsActiveAndEnabled()) return;
    newGroup->RegisterToggle(this);
    registeredIn_ = newGroup;
    if (isOn_) newGroup->NotifyToggleOn(this);
}

void Toggle::Set(bool on, bool sendCallback) {
    if (isOn_ == on) return;
    // Written before the group is asked, so AnyTogglesOn counts the new state. With A alone on,
    // switching A off finds none on and is refused; switching B on lets A go off, as B already
    // counts.
    isOn_ = on;
    ToggleGroup* g = group_.Get();
    if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            // Either it turned on, or it is the last one on and the group keeps one on.
            bool refused = !on;
            isOn_ = true;
            if (!refused) g->NotifyToggleOn(this, sendCallback);
            if (refused) return;  // nothing changed, so nothing is reported
        }
    }
    ShowGraphic();
    if (sendCallback) OnValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetWidgetAlpha(isOn_ ? 1.0f : 0.0f);
}

bool Toggle::HandlesPointerEvent(PointerEventType type) const {
    return type == PointerEventType::Click || Selectable::HandlesPointerEvent(type);
}

void Toggle::OnPointerEvent(PointerEventType type, PointerEventData& data) {
    if (type == PointerEventType::Click) {
        if (IsInteractable()) SetIsOn(!isOn_);
        return;
    }
    Selectable::OnPointerEvent(type, data);
}

void Toggle::DumpState(DumpWriter& out) const {
    out.Field("isOn", isOn_);
}

}  // namespace engine
