#pragma once
// TweenAlpha: fades the graphics of its node between two alpha values, keeping their colour. It drives
// every Tintable component on the node and, with `includeChildren`, on all nodes below it (hidden ones too,
// so a part shown later matches the rest): that fades a whole panel. Values outside 0..1 are passed on as
// they are; a graphic clamps when it draws, so a fade from 6 to 0 stays opaque for its first five sixths.
#include <vector>

#include "engine/tween/Tweener.h"

namespace engine {

class Tintable;

class TweenAlpha : public Tweener {
public:
    float from = 1;
    float to = 1;
    bool includeChildren = false;

    // The alpha of the first graphic driven, 1 when there is none.
    float value() const;
    void SetValue(float alpha);

    // Starts a fade from the present alpha to `alpha` (reusing the node's alpha tween when it has one):
    // played once, linearly, with no delay and no finish callbacks.
    static TweenAlpha* Begin(Node* node, float duration, float alpha);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

protected:
    void OnUpdate(float v, bool isFinished) override;
};

}  // namespace engine
