/*
 * Scales a node by blending its local scale, with Tweener providing the clock and the eased
 * factor.
 */
#include "engine/tween/TweenScale.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

const bool kRegistered = RegisterComponent<TweenScale>("TweenScale", [](auto& t) {
    Tweener::DescribeFields(t);
    t.Field("from", &TweenScale::from);
    t.Field("to", &TweenScale::to);
});

}  // namespace

Vec3 TweenScale::value() const {
    return node() ? node()->localScale() : Vec3::One();
}

void TweenScale::SetValue(Vec3 v) {
    if (node()) node()->SetLocalScale(v);
}

TweenScale* TweenScale::Begin(Node* node, float duration, Vec3 scale) {
    TweenScale* tw = BeginOn<TweenScale>(node, duration);
    if (!tw) return nullptr;
    tw->from = tw->value();
    tw->to = scale;
    // A zero or negative duration shows the end scale now; the tween stays enabled, and its next
    // Update reports the finish.
    if (duration <= 0) tw->SetTweenFactor(1);
    return tw;
}

void TweenScale::OnUpdate(float v, bool) {
    SetValue(Vec3::Lerp(from, to, v));
}

}  // namespace engine
