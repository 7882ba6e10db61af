#pragma once
// CgRandomTween: keeps an idle node alive by replaying one tween at random intervals. Every `tweenCd`
// seconds (a random wait between the two ends) it takes a chance: a draw of 0..99 at or below
// `tweenPercent` plays the tween and picks a new wait; a miss keeps the same wait.
//
// The draws for a wait are taken when the wait begins, so the component knows when the tween will next
// play and a resting frame loop sleeps through the misses instead of waking for each. The tween is
// decoration: it moves in steps of kStepSeconds (24 a second), which looks the same on a wobble and
// lets the loop rest between them.
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweener.h"

class CgRandomTween : public engine::Component {
public:
    static constexpr float kStepSeconds = 1.0f / 24;

    engine::Ref<engine::Tweener> tweener;
    engine::Vec2 tweenCd{1, 1};  // (minimum, maximum) wait in seconds
    int tweenPercent = 50;
    bool isBegineTween = false;
    float curTime = 0;
    float twTime = 0;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    static constexpr int kNever = -1;
    static constexpr int kMostMisses = 10000;  // a chance above 0 % hits long before this
    static constexpr int kMostStepsPerWait = 1 << 20;

    void Play();
    void NewWait();
    float RandomWait() const;
    int DrawMisses() const;

    int misses_ = 0;  // draws of this wait that miss before one plays (kNever: none plays)
    int stepsPerWait_ = 1;
    int stepsTaken_ = 0;  // fixed steps since the wait last began
};
