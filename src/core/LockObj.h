#pragma once
// LockObj: makes its node follow `target` at the offset `distance` every frame, in local coordinates
// (isLocalPosition) or in world coordinates, and with isLookAt also turns it (about z, in the plane of
// the screen) so that its x axis points at the target. Without a target it does nothing.
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

class LockObj : public engine::Component {
public:
    engine::Ref<engine::Node> target;
    engine::Vec3 distance{0, 0, 0};
    bool isLocalPosition = true;
    bool isLookAt = false;

protected:
    void Update() override;
};
