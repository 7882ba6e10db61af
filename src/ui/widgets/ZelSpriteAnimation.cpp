/*
 * Turns fixed time steps into frame indices: curDelta gathers the step time, whole periods of
 * delta are taken out of it, and the picture is set at most once per step, from the index reached.
 * Reset derives length and delta from sps and Fps, so a change to either needs another Reset to
 * take effect.
 */
#include "ui/widgets/ZelSpriteAnimation.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DumpWriter.h"
#include "engine/time/Pacing.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "ui/widgets/FrameRate.h"
#include "ui/window/UtilsNode.h"

namespace {
const bool kRegistered = engine::RegisterComponent<ZelSpriteAnimation>("ZelSpriteAnimation", [](auto& t) {
    t.Inherit("GameElement");
    t.Field("sps", &ZelSpriteAnimation::sps);
    t.Field("Fps", &ZelSpriteAnimation::Fps);
    t.Field("IsPlayOnStart", &ZelSpriteAnimation::IsPlayOnStart);
    t.Field("IsLoop", &ZelSpriteAnimation::IsLoop);
    t.Field("sprite", &ZelSpriteAnimation::sprite);
});
}  // namespace

void ZelSpriteAnimation::Start() {
    Reset();
    isPlaying = IsPlayOnStart;
}

void ZelSpriteAnimation::Reset() {
    if (!sprite) sprite = UtilsNode::MayComponent<engine::Image>(node());
    curIndex = 0;
    curDelta = 0;
    length = static_cast<int>(sps.size());
    Show(0);
    delta = FrameRate::SecondsPerFrame(Fps, *this);
}

void ZelSpriteAnimation::ResetAndPlay() {
    Reset();
    isPlaying = true;
}

void ZelSpriteAnimation::DoFixedUpdate() {
    if (!isPlaying || !FrameRate::CanAdvance(delta)) return;
    curDelta += engine::Time::fixedDeltaTime();
    isChange = false;
    // With delta 0.1 and 0.25 gathered, two frames pass and 0.05 is kept for the next step.
    while (curDelta >= delta) {
        curDelta -= delta;
        ++curIndex;
        isChange = true;
        if (curIndex >= length) {
            if (IsLoop) {
                curIndex = 0;
            } else {
                // With no frames this gives -1, which Show ignores.
                curIndex = length - 1;
                // Cleared before the callback, so a callback that calls ResetAndPlay leaves the
                // animation playing.
                isPlaying = false;
            }
            if (OnPlayCompeleted) OnPlayCompeleted();
        }
    }
    if (isChange) Show(curIndex);
    if (isPlaying)
        engine::Pacing::WantFrameWithin(delta - curDelta);  // a resting loop wakes for the next frame
}

void ZelSpriteAnimation::Show(int index) {
    engine::Image* img = sprite.Get();
    if (!img || index < 0 || index >= length) return;  // no frames: nothing to show
    img->SetSprite(sps[index]);
}

void ZelSpriteAnimation::DumpState(engine::DumpWriter& out) const {
    out.Field("curIndex", curIndex);
    out.Field("length", length);
    out.Field("isPlaying", isPlaying);
}
