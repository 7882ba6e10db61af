#pragma once
// TweenColor: moves the colour (alpha included) of its node's graphics between two colours: every Tintable
// component on the node and, with `includeChildren`, on all nodes below it. Channels are interpolated
// one by one and passed on unclamped (a graphic clamps when it draws).
#include <vector>

#include "engine/tween/Tweener.h"

namespace engine {

class Tintable;

class TweenColor : public Tweener {
public:
    Color from = Color::White();
    Color to = Color::White();
    bool includeChildren = false;

    // The colour of the first graphic driven, white when there is none.
    Color value() const;
    void SetValue(Color color);

    // Starts a colour tween from the present colour to `color` (reusing the node's colour tween when it has
    // one): played once, linearly, with no delay and no finish callbacks.
    static TweenColor* Begin(Node* node, float duration, Color color);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

protected:
    void OnUpdate(float v, bool isFinished) override;
};

}  // namespace engine
