/*
 * Plays a sequence whose length is not known up front: a step works out the index that the elapsed
 * time leads to, then probes the numbers on the way there until one has no picture, which ends the
 * pass. HasFrame and SetSprite build the path from the same resources_path and IntPos, so a frame
 * found by one can be shown by the other.
 */
#include "ui/widgets/ZelSpriteAnimationResources.h"

#include <set>

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DumpWriter.h"
#include "engine/time/Pacing.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "ui/widgets/FrameRate.h"
#include "ui/widgets/SpriteFrameCache.h"
#include "ui/window/UtilsNode.h"

namespace {
const bool kRegistered =
    engine::RegisterComponent<ZelSpriteAnimationResources>("ZelSpriteAnimationResources", [](auto& t) {
        t.Inherit("GameElement");
        t.Field("resources_path", &ZelSpriteAnimationResources::resources_path);
        t.Field("StartIndex", &ZelSpriteAnimationResources::StartIndex);
        t.Field("IntPos", &ZelSpriteAnimationResources::IntPos);
        t.Field("Fps", &ZelSpriteAnimationResources::Fps);
        t.Field("IsPlayOnStart", &ZelSpriteAnimationResources::IsPlayOnStart);
        t.Field("IsLoop", &ZelSpriteAnimationResources::IsLoop);
        t.Field("sprite", &ZelSpriteAnimationResources::sprite);
    });
}  // namespace

void ZelSpriteAnimationResources::Start() {
    Reset();
    isPlaying = IsPlayOnStart;
}

void ZelSpriteAnimationResources::Reset() {
    if (!sprite) sprite = UtilsNode::MayComponent<engine::Image>(node());
    curIndex = 0;
    // Corrected before SetSprite, which builds its path from IntPos.
    if (IntPos <= 0) IntPos = 1;
    // A missing frame 0 is not acted on here; the first full period meets it through FirstMissing
    // and ends the pass.
    SetSprite();
    curDelta = 0;
    delta = FrameRate::SecondsPerFrame(Fps, *this);
}

void ZelSpriteAnimationResources::ResetAndPlay() {
    Reset();
    isPlaying = true;
}

void ZelSpriteAnimationResources::DoFixedUpdate() {
    if (!isPlaying || !FrameRate::CanAdvance(delta)) return;
    curDelta += engine::Time::fixedDeltaTime();
    isChange = false;
    if (curDelta < delta) {
        engine::Pacing::WantFrameWithin(delta - curDelta);  // a resting loop wakes for the next frame
        return;
    }
    // With delta 0.1 and curDelta 0.25, two periods pass and 0.05 is carried over, so frame 3
    // leads straight to frame 5.
    int periods = static_cast<int>(curDelta / delta);
    curDelta -= static_cast<float>(periods) * delta;
    isChange = true;
    int target = curIndex + periods;
    int missing = FirstMissing(curIndex, target);
    if (missing > target) {
        curIndex = target;
        SetSprite();
        engine::Pacing::WantFrameWithin(delta - curDelta);
        return;
    }
    // ReportGap is given the number without a picture, and without IsLoop curIndex stays on it:
    // frames 0 to 4 end with curIndex at 5.
    curIndex = missing;
    ReportGap(missing);
    if (IsLoop) {
        curIndex = 0;
        if (!SetSprite()) isPlaying = false;
    } else {
        isPlaying = false;  // the last frame shown stays
    }
    // Comes last, so a callback that calls ResetAndPlay is not undone by the stop above.
    if (OnPlayCompeleted) OnPlayCompeleted();
}

bool ZelSpriteAnimationResources::HasFrame(int index) const {
    return SpriteFrameCache::Find(SpriteFrameCache::FramePath(resources_path, index, IntPos)) != nullptr;
}

int ZelSpriteAnimationResources::FirstMissing(int from, int to) const {
    // From the frame shown: a missing frame 0 is a sequence without frames.
    for (int i = from; i <= to; ++i)
        if (!HasFrame(i)) return i;
    return to + 1;
}

bool ZelSpriteAnimationResources::SetSprite() {
    const std::string* picture =
        SpriteFrameCache::Find(SpriteFrameCache::FramePath(resources_path, curIndex, IntPos));
    // The image keeps its earlier picture. The result tells whether the frame exists, so it is
    // true even when there is no image to put it on.
    if (!picture) return false;
    if (engine::Image* img = sprite.Get()) img->SetSprite(*picture);
    return true;
}

void ZelSpriteAnimationResources::ReportGap(int missing) const {
    // Only the very next number is probed, so the message appears when a single frame is absent
    // between two others.
    if (missing == 0 || !HasFrame(missing + 1)) return;
    // Shared by all instances and keyed by path, so several nodes playing the same sequence log it
    // once.
    static std::set<std::string> reported;
    if (!reported.insert(resources_path).second) return;
    engine::Log::Error("sprite frames \"" + resources_path + "\": frame " + std::to_string(missing) +
                       " is missing but later ones exist; the animation ends before the gap");
}

void ZelSpriteAnimationResources::DumpState(engine::DumpWriter& out) const {
    out.Field("resources_path", resources_path);
    out.Field("curIndex", curIndex);
    out.Field("isPlaying", isPlaying);
}
