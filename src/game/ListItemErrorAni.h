#pragma once
// ListItemErrorAni: the shake of a card that was part of a wrong pair. Four rotation steps about the
// screen axis, 0 → 12 → -10 → 4 → 0 degrees (0.12, 0.12, 0.12 and 0.08 s, each started 0.02 s after the
// one before ends): 0.50 s in all, then OnEnd. Play always starts over from upright; Stop ends a shake at
// once and puts the node upright.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenRotation.h"

class ListItemErrorAni : public engine::Component {
public:
    engine::Ref<engine::TweenRotation> tw;
    std::function<void()> OnEnd;

    void Play();
    void Stop();
    void next1();
    void next2();
    void next3();

    static constexpr float kStepGap = 0.02f;

private:
    // Runs one step from `from` to `to` degrees; `then` runs when it arrives.
    void Step(float from, float to, std::function<void()> then);
    void Then(const char* name, void (ListItemErrorAni::*next)());
};
