/*
 * Reads and writes one node position through value and SetValue, so the worldSpace flag picks the
 * same space for both ends of the move. Tweener supplies the eased factor.
 */
#include "engine/tween/TweenPosition.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

const bool kRegistered = RegisterComponent<TweenPosition>("TweenPosition", [](auto& t) {
    Tweener::DescribeFields(t);
    t.Field("from", &TweenPosition::from);
    t.Field("to", &TweenPosition::to);
    t.Field("worldSpace", &TweenPosition::worldSpace);
});

}  // namespace

Vec3 TweenPosition::value() const {
    if (!node()) return {};
    return worldSpace ? node()->position() : node()->localPosition();
}

void TweenPosition::SetValue(Vec3 v) {
    if (!node()) return;
    if (worldSpace)
        node()->SetPosition(v);
    else
        node()->SetLocalPosition(v);
}

TweenPosition* TweenPosition::Begin(Node* node, float duration, Vec3 pos) {
    TweenPosition* tw = BeginOn<TweenPosition>(node, duration);
    if (!tw) return nullptr;
    // Read after BeginOn, which leaves worldSpace alone: a reused tween measures its start, and
    // takes pos, in the space it was set to.
    tw->from = tw->value();
    tw->to = pos;
    if (duration <= 0) tw->SetTweenFactor(1);
    return tw;
}

void TweenPosition::OnUpdate(float v, bool) {
    SetValue(Vec3::Lerp(from, to, v));
}

}  // namespace engine
