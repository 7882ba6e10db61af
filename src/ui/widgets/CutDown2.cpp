/*
 * Counts currentTime up by fixed steps and fires the callbacks from FixedUpdate. A step calls
 * heartBeat first, then advances or completes, then tests for a whole second. start begins again
 * from zero, while stop and continues leave currentTime as it is.
 */
#include "ui/widgets/CutDown2.h"

#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Pacing.h"
#include "engine/time/Time.h"

namespace {
const bool kRegistered = engine::RegisterComponent<CutDown2>("CutDown2", [](auto& t) {
    t.Inherit("GameElement");
    t.Field("allTime", &CutDown2::allTime);
});
}  // namespace

void CutDown2::Awake() {
    IsLoop = false;
    iStop = true;
    currentTime = 0;
    _inst = this;
}

void CutDown2::reset() {
    iStop = true;
    currentTime = 0;
}

void CutDown2::start(float _allTime) {
    allTime = _allTime;
    currentTime = 0;
    iStop = false;
}

void CutDown2::FixedUpdate() {
    if (iStop) return;
    if (heartBeat) heartBeat(this);
    const float step = engine::Time::fixedDeltaTime();
    // The end is reported on the step after currentTime reaches allTime, not on the one that gets
    // there.
    if (allTime <= 0 || allTime > currentTime) {
        currentTime += step;
    } else {
        currentTime = allTime;
        if (completedEvent) completedEvent(this);
        if (IsLoop) {
            currentTime = 0;
        } else {
            iStop = true;
            // A finished count drops both callbacks, so the owner must set them again for the next
            // run; heartBeat stays.
            completedEvent = nullptr;
            oneSeceondEvent = nullptr;
            return;
        }
    }
    // The remainder is smaller than a step just after a whole second is crossed: with a step of
    // 0.02, a time of 1.01 fires and 1.03 does not.
    if (step > std::fmod(currentTime, 1.0f) && oneSeceondEvent) oneSeceondEvent(this);
    // A resting loop wakes for the next call: every step with a heartbeat, else the next second or the end.
    if (heartBeat)
        engine::Pacing::WantFrameWithin(0);
    else if (oneSeceondEvent)
        engine::Pacing::WantFrameWithin(1.0f - std::fmod(currentTime, 1.0f));
    else if (allTime > 0)
        engine::Pacing::WantFrameWithin(allTime - currentTime);
}
