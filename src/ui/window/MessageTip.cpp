/*
 * Carries one tip from showing to pooling: ShowMessageTip fills it and starts the countdown, whose
 * end calls Hide, which plays the out tween or goes straight to GiveBack. closing_ ties the steps
 * together: showing clears it, Hide sets it, and GiveBack acts only while it is set.
 */
#include "ui/window/MessageTip.h"

#include "data/NodePoolManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DumpWriter.h"
#include "ui/window/MessageBoxManager.h"
#include "ui/window/UtilsUI.h"

namespace {
const bool kRegistered = engine::RegisterComponent<MessageTip>("MessageTip", [](auto& t) {
    t.Field("cutDown", &MessageTip::cutDown);
    t.Field("txt", &MessageTip::txt);
    t.Field("tween", &MessageTip::tween);
});
}  // namespace

void MessageTip::Awake() {
    // Both callbacks are stored in other components, so they capture a Ref and test it before use.
    engine::Ref<MessageTip> self(this);
    if (cutDown)
        cutDown->OnTimeEnd = [self](CutDown*) {
            if (self) self->Hide();
        };
    if (tween)
        tween->OnTweenOutEvent = [self] {
            if (self) self->GiveBack();
        };
}

void MessageTip::ShowMessageTip(std::string_view content, float second) {
    closing_ = false;
    UtilsUI::SetText(txt.Get(), content);
    if (node()) node()->SetActive(true);
    if (tween) {
        // An out tween left from an earlier closing must not run against the in tween.
        if (engine::Tweener* out = tween->tw_out.Get()) {
            out->SetEnabled(false);
            out->ResetToBeginning();
        }
        tween->PlayTweenIn();
    }
    if (cutDown) cutDown->StartCutDown(second, false);
}

void MessageTip::Hide() {
    if (closing_) return;
    closing_ = true;
    if (tween && tween->tw_out)
        tween->PlayTweenOut();
    else
        GiveBack();
}

void MessageTip::GiveBack() {
    if (!closing_) return;  // shown again meanwhile
    NodePoolManager::inst()->ReturnNodePool(node(), MessageBoxManager::kTipPoolKey);
}

void MessageTip::DumpState(engine::DumpWriter& out) const {
    out.Field("isShowing", isShowing());
}
