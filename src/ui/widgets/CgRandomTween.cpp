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
    if (isBegineTween)
        Play();
    else
        twTime = RandomWait();
}

void CgRandomTween::FixedUpdate() {
    curTime += engine::Time::fixedDeltaTime();
    if (curTime < twTime) {
        engine::Pacing::WantFrameWithin(twTime - curTime);  // a resting loop wakes for the next wobble
        return;
    }
    curTime = 0;
    if (tweenPercent >= engine::Random::Range(0, 100)) Play();
}

void CgRandomTween::Play() {
    twTime = RandomWait();
    UtilsUI::PlayTween(tweener.Get(), false);
}

// A uniform wait between the two ends of tweenCd (given in either order).
float CgRandomTween::RandomWait() const {
    float lo = std::min(tweenCd.x, tweenCd.y), hi = std::max(tweenCd.x, tweenCd.y);
    return lo + (hi - lo) * engine::Random::Value();
}
