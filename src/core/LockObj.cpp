/*
 * Moves the node to its target plus an offset each frame, then optionally turns it to face the
 * target.
 */
#include "core/LockObj.h"

#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace {
const bool kRegistered = engine::RegisterComponent<LockObj>("LockObj", [](auto& t) {
    t.Field("target", &LockObj::target);
    t.Field("distance", &LockObj::distance);
    t.Field("isLocalPosition", &LockObj::isLocalPosition);
    t.Field("isLookAt", &LockObj::isLookAt);
});
}  // namespace

void LockObj::Update() {
    engine::Node* self = node();
    engine::Node* t = target.Get();
    if (!self || !t) return;
    if (isLocalPosition)
        self->SetLocalPosition(t->localPosition() + distance);
    else
        self->SetPosition(t->position() + distance);
    if (!isLookAt) return;
    // Read after the move, so the angle fits the new position; both are world positions even in
    // local mode.
    const engine::Vec3 from = self->position(), to = t->position();
    const float dx = to.x - from.x, dy = to.y - from.y;
    if (dx == 0 && dy == 0) return;  // on top of it: no direction
    constexpr float kDegrees = 57.29577951308232f;
    engine::Vec3 e = self->localEulerAngles();
    // Only z changes; a target straight above, dx 0 and dy 2, gives 90 degrees.
    self->SetLocalEulerAngles({e.x, e.y, std::atan2(dy, dx) * kDegrees});
}
