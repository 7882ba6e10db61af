#include "ui/widgets/CgRandomTween.h"

#include <algorithm>

#include "engine/random/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Pacing.h"
#include "engine/time/Time.h"
#include "ui/window/UtilsUI.h"

namespace {
const bool kRegistered = engine::RegisterComponent<CgRandomTween>("CgRandomTween", [](auto& t) {
    t.Field("tweener", &CgRandomTween::tweener);
    t.Field("tweenCd", &CgRandomTween::tweenCd);
    t.Field("tweenPercent", &CgRandomTween::tweenPercent);
    t.Field("isBegineTween", &CgRandomTween::isBegineTween);
});
}  // namespace

void CgRandomTween::Awake() {
    if (engine::Tweener* tw = tweener.Get()) tw->stepSeconds = kStepSeconds;
    if (isBegineTween)
        Play();
    else
        NewWait();
}

void CgRandomTween::FixedUpdate() {
    curTime += engine::Time::fixedDeltaTime();
    ++stepsTaken_;
    if (curTime < twTime) return;
    curTime = 0;
    stepsTaken_ = 0;
    if (misses_ == kNever) return;
    if (misses_ > 0)
        --misses_;
    else
        Play();
}

void CgRandomTween::Update() {
    // Asked once a frame, after all of the frame's fixed steps (a frame after a rest runs many): a resting
    // loop wakes for the step that plays, not for the draws before it that miss.
    if (misses_ == kNever) return;
    const double steps = double(misses_) * stepsPerWait_ + (stepsPerWait_ - stepsTaken_);
    engine::Pacing::WantFrameWithin((steps - 1) * engine::Time::kFixedStep + engine::Time::NextFixedStepIn());
}

void CgRandomTween::Play() {
    NewWait();
    UtilsUI::PlayTween(tweener.Get(), false);
}

void CgRandomTween::NewWait() {
    twTime = RandomWait();
    misses_ = DrawMisses();
    // The fixed steps a wait takes, counted as FixedUpdate counts them (the sum rounds).
    stepsPerWait_ = 0;
    for (float t = 0; t < twTime && stepsPerWait_ < kMostStepsPerWait; ++stepsPerWait_)
        t += engine::Time::fixedDeltaTime();
    stepsPerWait_ = std::max(stepsPerWait_, 1);
}

// A uniform wait between the two ends of tweenCd (given in either order).
float CgRandomTween::RandomWait() const {
    float lo = std::min(tweenCd.x, tweenCd.y), hi = std::max(tweenCd.x, tweenCd.y);
    return lo + (hi - lo) * engine::Random::Value();
}

// The draws of 0..99 this wait will take, up to the first at or below tweenPercent.
int CgRandomTween::DrawMisses() const {
    if (tweenPercent < 0) return kNever;
    int misses = 0;
    while (misses < kMostMisses && tweenPercent < engine::Random::Range(0, 100)) ++misses;
    return misses;
}
