#include "ui/widgets/CutDown.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Pacing.h"
#include "engine/time/Time.h"

namespace {
const bool kRegistered = engine::RegisterComponent<CutDown>("CutDown", [](auto& t) {
    t.Inherit("GameElement");
    t.Field("second", &CutDown::second);
    t.Field("isLoop", &CutDown::isLoop);
});
}  // namespace

void CutDown::StartCutDown(float _second, bool _isLoop) {
    second = curSecond = _second;
    isLoop = _isLoop;
    isStop = false;
}

void CutDown::DoFixedUpdate() {
    if (isStop) return;
    if (curSecond <= 0) {
        isStop = true;
        return;
    }
    DoTimeChange();
    curSecond -= engine::Time::fixedDeltaTime();
    if (curSecond <= 0) {
        if (isLoop) {
            curSecond = second;
        } else {
            isStop = true;
            curSecond = 0;   // what is left of the last step is not time to show
            DoTimeChange();  // the display shows the end, not the last second
        }
        if (OnTimeEnd) OnTimeEnd(this);
    }
    // What the display shows changes with drawing; a resting loop wakes for the end.
    if (!isStop) engine::Pacing::WantFrameWithin(curSecond);
}
