#pragma once
// TweenScale: scales its node between two local scales (the pop-ins, the card flip, button presses).
#include "engine/tween/Tweener.h"

namespace engine {

class TweenScale : public Tweener {
public:
    Vec3 from{1, 1, 1};
    Vec3 to{1, 1, 1};

    Vec3 value() const;
    void SetValue(Vec3 v);

    // Starts a scale tween on the node from its present scale to `scale` (reusing the node's scale tween
    // when it has one): played once, linearly, with no delay and no finish callbacks. With a duration of 0
    // the node has `scale` at once and the tween finishes in the next update.
    static TweenScale* Begin(Node* node, float duration, Vec3 scale);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

protected:
    void OnUpdate(float v, bool isFinished) override;
};

}  // namespace engine
