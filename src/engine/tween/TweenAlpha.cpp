/*
 * Fades by rewriting only the alpha of each driven tint; playback, easing and timing stay in
 * Tweener, which calls OnUpdate with the eased value.
 */
#include "engine/tween/TweenAlpha.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Tintable.h"

namespace engine {
namespace {

const bool kRegistered = RegisterComponent<TweenAlpha>("TweenAlpha", [](auto& t) {
    Tweener::DescribeFields(t);
    t.Field("from", &TweenAlpha::from);
    t.Field("to", &TweenAlpha::to);
    t.Field("includeChildren", &TweenAlpha::includeChildren);
});

}  // namespace

float TweenAlpha::value() const {
    const std::vector<Tintable*>& targets = TintTargets(includeChildren);
    return targets.empty() ? 1.0f : targets.front()->GetTint().a;
}

void TweenAlpha::SetValue(float alpha) {
    const std::vector<Tintable*>& targets = TintTargets(includeChildren);
    for (Tintable* t : targets) {
        Color c = t->GetTint();
        c.a = alpha;
        t->SetTint(c);
    }
}

TweenAlpha* TweenAlpha::Begin(Node* node, float duration, float alpha) {
    TweenAlpha* tw = BeginOn<TweenAlpha>(node, duration);
    if (!tw) return nullptr;
    // BeginOn restarts the tween without sampling it, so the graphics still show their old alpha
    // here. A reused tween also keeps its includeChildren setting.
    tw->from = tw->value();
    tw->to = alpha;
    if (duration <= 0) tw->SetTweenFactor(1);
    return tw;
}

void TweenAlpha::OnUpdate(float v, bool) {
    // From 1 to 0, v = 0.25 gives 0.75.
    SetValue(from + (to - from) * v);
}

}  // namespace engine
