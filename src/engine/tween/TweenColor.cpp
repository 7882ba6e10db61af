/*
 * Blends whole tints: Tweener's clock yields an eased factor, OnUpdate turns it into a colour and
 * SetValue writes that to the targets, alpha included.
 */
#include "engine/tween/TweenColor.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Tintable.h"

namespace engine {
namespace {

const bool kRegistered = RegisterComponent<TweenColor>("TweenColor", [](auto& t) {
    Tweener::DescribeFields(t);
    t.Field("from", &TweenColor::from);
    t.Field("to", &TweenColor::to);
    t.Field("includeChildren", &TweenColor::includeChildren);
});

}  // namespace

Color TweenColor::value() const {
    const std::vector<Tintable*>& targets = TintTargets(includeChildren);
    return targets.empty() ? Color::White() : targets.front()->GetTint();
}

void TweenColor::SetValue(Color color) {
    const std::vector<Tintable*>& targets = TintTargets(includeChildren);
    // All targets get the same colour, so differences between child tints are lost once the tween
    // applies a value.
    for (Tintable* t : targets) t->SetTint(color);
}

TweenColor* TweenColor::Begin(Node* node, float duration, Color color) {
    TweenColor* tw = BeginOn<TweenColor>(node, duration);
    if (!tw) return nullptr;
    tw->from = tw->value();
    tw->to = color;
    // Samples right away, so the end colour has to be stored before this.
    if (duration <= 0) tw->SetTweenFactor(1);
    return tw;
}

void TweenColor::OnUpdate(float v, bool) {
    SetValue(Color::Lerp(from, to, v));
}

}  // namespace engine
