/*
 * Keeps the toggles that joined and switches the others off when one turns on. Control runs both
 * ways: Toggle::Set calls NotifyToggleOn, which calls the other toggles' setters, and these ask
 * AnyTogglesOn whether they may go off. The toggle turning on must therefore already read as on,
 * or the last of the others would refuse.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

const bool kRegistered = RegisterComponent<ToggleGroup>(
    "ToggleGroup", [](auto& t) { t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); });

}  // namespace

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_)
        if (Toggle* p = t.Get()) out.push_back(p);
    return out;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle) return;
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) return;
    // Toggles() returns a copy, so a callback that makes a toggle join or leave does not
    // invalidate this loop's iterators.
    for (Toggle* other : Toggles()) {
        if (other == toggle) continue;
        if (sendCallback)
            other->SetIsOn(false);
        else
            other->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::EnsureValidState() {
    std::vector<Toggle*> all = Toggles();
    if (!allowSwitchOff && !AnyTogglesOn() && !all.empty()) all.front()->SetIsOn(true);
    std::vector<Toggle*> on = ActiveToggles();
    // With A and C on out of A, B and C, the first to have joined, A, stays on and C goes off.
    if (on.size() > 1) NotifyToggleOn(on.front());
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : Toggles())
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff;
    // Lifted for the loop; otherwise Set would find none on after the last toggle went off and
    // turn it back on.
    allowSwitchOff = true;
    for (Toggle* t : Toggles()) {
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = old;
}

void ToggleGroup::OnDestroy() {
    // Clears registeredIn_ so that these toggles no longer count as joined here.
    for (Toggle* t : Toggles())
        if (t->registeredIn_.Get() == this) t->registeredIn_.Reset();
    toggles_.clear();
}

}  // namespace engine
