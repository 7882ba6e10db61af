#pragma once
// TweenPosition: moves its node between two positions. On a UI node (one with a rect) the position is the
// anchored position, so a panel slides relative to its anchors; `worldSpace` moves the world position of the
// origin instead (nodes without a rect).
#include "engine/tween/Tweener.h"

namespace engine {

class TweenPosition : public Tweener {
public:
    Vec3 from{0, 0, 0};
    Vec3 to{0, 0, 0};
    bool worldSpace = false;

    Vec3 value() const;
    void SetValue(Vec3 v);

    // Starts a position tween on the node from where it stands to `pos` (reusing the node's position tween
    // when it has one): played once, linearly, with no delay and no finish callbacks. With a duration of 0
    // the node is at `pos` at once and the tween finishes in the next update.
    static TweenPosition* Begin(Node* node, float duration, Vec3 pos);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

protected:
    void OnUpdate(float v, bool isFinished) override;
};

}  // namespace engine
