#pragma once
// Toggle: an on/off switch. A tap flips it; `graphic` (the check mark) is shown while it is on (it fades
// out through the graphic's widget alpha, the graphic's node stays active). `OnValueChanged` is told of
// every change of state, also one made by code or by its group; SetIsOnWithoutNotify changes the state
// silently. In a ToggleGroup the group's rules apply (one on at a time, maybe none).
#include "engine/ui/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    CallbackList<bool> OnValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const { return group_.Get(); }
    // Moves the toggle into `group` (none: out of any group).
    void SetGroup(ToggleGroup* group);

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;
    void DumpState(DumpWriter& out) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool sendCallback);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<ToggleGroup> registeredIn_;
    static const bool registered_;
};

}  // namespace engine
