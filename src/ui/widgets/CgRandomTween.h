#pragma once
// CgRandomTween: keeps an idle node alive by replaying one tween at random intervals. Every `tweenCd`
// seconds (a random wait between the two ends) it takes a chance: a draw of 0..99 at or below
// `tweenPercent` plays the tween and picks a new wait; a miss keeps the same wait.
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweener.h"

class CgRandomTween : public engine::Component {
public:
    engine::Ref<engine::Tweener> tweener;
    engine::Vec2 tweenCd{1, 1};  // (minimum, maximum) wait in seconds
    int tweenPercent = 50;
    bool isBegineTween = false;
    float curTime = 0;
    float twTime = 0;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void Play();
    float RandomWait() const;
};
