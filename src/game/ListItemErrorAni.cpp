/*
 * Chains the rotation steps of the shake: Step starts a tween whose finish event calls Then, which
 * invokes the next step after kStepGap, until next3 calls OnEnd. With the gaps counted in, the
 * steps start at 0, 0.14, 0.28 and 0.42 s.
 */
#include "game/ListItemErrorAni.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/window/UtilsUI.h"

namespace {
const bool kRegistered = engine::RegisterComponent<ListItemErrorAni>(
    "ListItemErrorAni", [](auto& t) { t.Field("tw", &ListItemErrorAni::tw); });
}  // namespace

void ListItemErrorAni::Play() {
    Stop();
    if (tw) tw->duration = 0.12f;
    Step(0, 12, [this] { Then("next1", &ListItemErrorAni::next1); });
}

void ListItemErrorAni::next1() {
    Step(12, -10, [this] { Then("next2", &ListItemErrorAni::next2); });
}

void ListItemErrorAni::next2() {
    Step(-10, 4, [this] { Then("next3", &ListItemErrorAni::next3); });
}

void ListItemErrorAni::next3() {
    if (tw) tw->duration = 0.08f;
    Step(4, 0, [this] {
        if (OnEnd) OnEnd();
    });
}

void ListItemErrorAni::Stop() {
    // Drops a step still waiting in its gap, which would otherwise resume the shake.
    CancelInvoke();
    UtilsUI::UnDisableTween(tw.Get());
    if (tw && tw->node()) tw->node()->SetLocalEulerAngles({0, 0, 0});
}

void ListItemErrorAni::Step(float from, float to, std::function<void()> then) {
    engine::TweenRotation* t = tw.Get();
    if (!t) return;
    t->from = {0, 0, from};
    t->to = {0, 0, to};
    // In this class DisableTween comes right before a start and UnDisableTween belongs to
    // stopping, whatever the names suggest.
    UtilsUI::DisableTween(t);
    UtilsUI::SetTweenFinishEvent(t, std::move(then));
    t->ResetToBeginning();
    t->PlayForward();
}

void ListItemErrorAni::Then(const char* name, void (ListItemErrorAni::*next)()) {
    Invoke(name, kStepGap, [this, next] { (this->*next)(); });
}
