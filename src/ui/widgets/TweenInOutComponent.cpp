/*
 * Plays a panel's opening and closing tweens behind a mask. Awake hooks the end of both;
 * PlayTweenIn and PlayTweenOut start one and raise the mask, and the finish handler lowers it and
 * then tells the owner.
 */
#include "ui/widgets/TweenInOutComponent.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/window/UtilsUI.h"

namespace {
const bool kRegistered = engine::RegisterComponent<TweenInOutComponent>("TweenInOutComponent", [](auto& t) {
    t.Field("tw_in", &TweenInOutComponent::tw_in);
    t.Field("tw_out", &TweenInOutComponent::tw_out);
    t.Field("maskGo", &TweenInOutComponent::maskGo);
});
}  // namespace

void TweenInOutComponent::Awake() {
    UtilsUI::UnDisableTween(tw_in.Get());
    UtilsUI::UnDisableTween(tw_out.Get());
    engine::Ref<TweenInOutComponent> self(this);
    UtilsUI::SetTweenFinishEvent(tw_in.Get(), [self] {
        if (!self) return;
        // Lowered before the event, so that a handler which starts the other tween at once keeps
        // the mask that tween raises. The out handler uses the same order.
        if (self->maskGo) self->maskGo->SetActive(false);
        if (self->OnTweenInEvent) self->OnTweenInEvent();
    });
    UtilsUI::SetTweenFinishEvent(tw_out.Get(), [self] {
        if (!self) return;
        if (self->maskGo) self->maskGo->SetActive(false);
        if (self->OnTweenOutEvent) self->OnTweenOutEvent();
    });
}

void TweenInOutComponent::PlayTweenIn() {
    UtilsUI::PlayTween(tw_in.Get(), false);
    if (maskGo) maskGo->SetActive(true);
}

void TweenInOutComponent::PlayTweenOut() {
    UtilsUI::PlayTween(tw_out.Get(), false);
    if (maskGo) maskGo->SetActive(true);
}
