/*
 * Switches sound effects from a button: Awake hooks the click, OnToggle flips the SoundManager's
 * switch, and ShowMark then follows the value read back from the manager, not the one asked for.
 * Without a SoundManager a click does nothing and the mark stays as it was.
 */
#include "ui/widgets/SeBtn.h"

#include "data/SoundManager.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
const bool kRegistered = engine::RegisterComponent<SeBtn>("SeBtn", [](auto& t) {
    t.Field("noSe", &SeBtn::noSe);
    t.Field("btnSe", &SeBtn::btnSe);
});
}  // namespace

void SeBtn::Awake() {
    if (!btnSe) return;
    // The button may outlive this component: the handler checks it is still there.
    btnSe->OnClick = [self = engine::Ref<SeBtn>(this)](engine::Node*) {
        if (self) self->OnToggle();
    };
}

void SeBtn::ShowMark(bool effectsOn) {
    if (noSe) noSe->SetActive(!effectsOn);
}

void SeBtn::ResetToSystemState() {
    SoundManager* sm = SoundManager::inst();
    if (sm) ShowMark(sm->IsOpenSe());
}

void SeBtn::OnToggle() {
    SoundManager* sm = SoundManager::inst();
    if (!sm) return;
    sm->IsOpenSe(!sm->isOpenSe);
    ShowMark(sm->isOpenSe);
}
