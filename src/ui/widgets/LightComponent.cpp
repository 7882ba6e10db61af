/*
 * Changes a graphic's colour and the isOpen flag together, at once or through a TweenColor. Open
 * and Close choose the way; Fade creates the tween on first use, keeps it in tc and restarts it
 * for later changes. OnOpen or OnClose is called directly after an instant change, but from the
 * tween's finish handler after a fade.
 */
#include "ui/widgets/LightComponent.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DumpWriter.h"
#include "engine/tween/TweenColor.h"
#include "engine/ui/Graphic.h"

namespace {
const bool kRegistered = engine::RegisterComponent<LightComponent>("LightComponent", [](auto& t) {
    t.Field("close", &LightComponent::close);
    t.Field("open", &LightComponent::open);
    t.Field("graphic", &LightComponent::graphic);
    t.Field("isTween", &LightComponent::isTween);
    t.Field("tweenDuration", &LightComponent::tweenDuration);
});
}  // namespace

void LightComponent::Awake() {
    if (graphic || !node()) return;
    graphic = node()->GetComponent<engine::Graphic>();
    if (!graphic) graphic = node()->GetComponentInChildren<engine::Graphic>(true);
}

void LightComponent::Open() {
    engine::Graphic* g = graphic.Get();
    if (!g) return;
    if (isTween) {
        Fade(true);
        return;
    }
    isOpen = true;
    g->SetColor(open);
    if (OnOpen) OnOpen();
}

void LightComponent::Open(engine::Color _open) {
    open = _open;
    Open();
}

void LightComponent::Open(engine::Color _close, engine::Color _open) {
    close = _close;
    if (engine::Graphic* g = graphic.Get()) {
        // Applied at once because a fade starts from the current colour: this makes it run from
        // _close to _open.
        g->SetColor(_close);
        open = _open;
        Open();
    }
}

void LightComponent::Close() {
    engine::Graphic* g = graphic.Get();
    if (!g) return;
    if (isTween) {
        Fade(false);
        return;
    }
    isOpen = false;
    g->SetColor(close);
    if (OnClose) OnClose();
}

void LightComponent::Fade(bool toOpen) {
    engine::Graphic* g = graphic.Get();
    // Set as the fade begins and read again by the finish handler, so a Close during an opening
    // fade ends in OnClose.
    isOpen = toOpen;
    if (!tc) {
        // On the graphic's own node: a colour tween drives the graphics of the node it sits on.
        auto* tween = g->node()->AddComponent<engine::TweenColor>();
        // Read only when the tween is created; a later change of tweenDuration does not reach an
        // existing tween.
        tween->duration = tweenDuration;
        // The tween sits on the graphic's node and may outlive this component, so the handler goes
        // through a Ref and checks it.
        engine::Ref<LightComponent> self(this);
        tween->AddOnFinished([self] {
            LightComponent* l = self.Get();
            if (!l) return;
            auto done = l->isOpen ? l->OnOpen : l->OnClose;  // a copy: it may replace itself
            if (done) done();
        });
        tc = tween;
    }
    engine::TweenColor* tween = tc.Get();
    // Starting from the colour shown now lets a fade reverse half way without a jump.
    tween->from = g->color;
    tween->to = toOpen ? open : close;
    tween->SetEnabled(true);
    tween->ResetToBeginning();
    tween->PlayForward();
}

void LightComponent::DumpState(engine::DumpWriter& out) const {
    out.Field("isOpen", isOpen);
}
