#pragma once
// ToggleGroup: makes its toggles mutually exclusive. Switching one on switches the others off (each
// reports the change). Without `allowSwitchOff` the last toggle that is on cannot be switched off, by a tap
// or by code, and when the group comes alive with none on, its first toggle is switched on; with it, all
// may be off.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Switches every other toggle off; called by a toggle that turned on.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    // Keeps one toggle on when switching off is not allowed.
    void EnsureValidState();
    bool AnyTogglesOn() const;
    // The toggles that are on, in the order they joined.
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    // Switches all off, even without allowSwitchOff (for a rebuild).
    void SetAllTogglesOff(bool sendCallback = true);
    std::vector<Toggle*> Toggles() const;

protected:
    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }
    void OnDestroy() override;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
