#pragma once
// TweenRotation: turns its node between two sets of local Euler angles in degrees. The angles are
// interpolated one by one, so 0 to 360 about z is a full turn and a shake 0, 12, -10, 4, 0 swings as written.
#include "engine/tween/Tweener.h"

namespace engine {

class TweenRotation : public Tweener {
public:
    Vec3 from{0, 0, 0};
    Vec3 to{0, 0, 0};

    Vec3 value() const;
    void SetValue(Vec3 v);

    // Starts a rotation tween on the node from its present angles to `angles` (reusing the node's rotation
    // tween when it has one): played once, linearly, with no delay and no finish callbacks. With a duration
    // of 0 the node has `angles` at once and the tween finishes in the next update.
    static TweenRotation* Begin(Node* node, float duration, Vec3 angles);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

protected:
    void OnUpdate(float v, bool isFinished) override;
};

}  // namespace engine
