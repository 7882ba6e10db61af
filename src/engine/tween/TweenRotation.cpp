/*
 * Turns a node by blending its three local Euler angles, with Tweener providing the clock and the
 * eased factor.
 */
#include "engine/tween/TweenRotation.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

const bool kRegistered = RegisterComponent<TweenRotation>("TweenRotation", [](auto& t) {
    Tweener::DescribeFields(t);
    t.Field("from", &TweenRotation::from);
    t.Field("to", &TweenRotation::to);
});

}  // namespace

Vec3 TweenRotation::value() const {
    return node() ? node()->localEulerAngles() : Vec3{};
}

void TweenRotation::SetValue(Vec3 v) {
    if (node()) node()->SetLocalEulerAngles(v);
}

TweenRotation* TweenRotation::Begin(Node* node, float duration, Vec3 angles) {
    TweenRotation* tw = BeginOn<TweenRotation>(node, duration);
    if (!tw) return nullptr;
    tw->from = tw->value();
    tw->to = angles;
    if (duration <= 0) tw->SetTweenFactor(1);
    return tw;
}

void TweenRotation::OnUpdate(float v, bool) {
    // No shortest way is sought: from 350 to 10 about z, v = 0.5 gives 180, so the node turns back
    // through 340 degrees.
    SetValue(Vec3::Lerp(from, to, v));
}

}  // namespace engine
