/*
 * Forwards the toolkit button's click to Clicked, which plays the sound and then calls the
 * handler.
 */
#include "ui/window/ZelButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/widgets/ClickSound.h"

namespace {
const bool kRegistered = engine::RegisterComponent<ZelButton>("ZelButton", [](auto& t) {
    t.Inherit("Button");
    t.Field("hasClickSe", &ZelButton::hasClickSe);
    t.Field("ac", &ZelButton::ac);
    t.Field("seType", &ZelButton::seType);
});
}  // namespace

void ZelButton::Awake() {
    engine::Button::Awake();
    engine::Ref<ZelButton> self(this);
    engine::Button::OnClick.Add([self] {
        if (ZelButton* b = self.Get()) b->Clicked();
    });
}

void ZelButton::Clicked() {
    if (hasClickSe) ClickSound::Play(ac, seType);
    // Tested at click time, so a handler may be set or replaced after Awake.
    if (OnClick) OnClick(node());
}
