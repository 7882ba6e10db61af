#pragma once
// Tweener: the base of the timed animations a node carries (TweenPosition, TweenScale, TweenRotation,
// TweenAlpha, TweenColor). A tween moves one value of its node from `from` to `to` over `duration` seconds
// of the engine clock, after `delay`, shaped by an easing (`method`, then the optional `curve`).
//
// Playing is the component's enabled flag: an enabled tween on an active node plays, a disabled one holds
// where it is, and a tween of style Once disables itself when it arrives (forward at `to`, backward at
// `from`). Loop and PingPong tweens never finish.
//
//   Play(forward) / PlayForward() / PlayReverse()  enable and run towards `to` (or back towards `from`)
//                                                  from wherever the tween stands now;
//   ResetToBeginning()  puts the value at the start of the present direction and restarts the delay.
//   A tween that has been reset (or never played) and is then played the other way starts from that
//   way's beginning instead: "reset, then play backward" runs from `to` back to `from`.
//
// Finish callbacks run in the Update in which a Once tween arrives, after it has disabled itself, so a
// callback may replay the tween. Callbacks may add or remove callbacks while they run: a callback removed
// during the run is skipped, one added during the run first runs at the next finish. A one-shot callback
// is removed just before it runs.
//
// A playing tween asks the frame loop for its next frame (Pacing): the next one, the end of its delay, or
// with `stepSeconds` its next step, which it announces as a change on schedule (its end too, when no finish
// callback waits for it).
//
// The delay counts from the (re)start while the tween is fresh; pausing (disabling) and resuming later
// goes on without it. Time is the engine's game clock (`useRealTime` reads wall-clock seconds instead;
// keep it off under the virtual clock). Main thread only.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Ease.h"

namespace engine {

class Tintable;

enum class TweenStyle { Once = 0, Loop = 1, PingPong = 2 };

class Tweener : public Component {
public:
    using FinishId = int;

    // Settings, read from object templates -----------------------------------------------------------
    float duration = 1.0f;
    float delay = 0.0f;
    EaseType method = EaseType::Linear;
    std::vector<Vec2>
        curve;  // optional (t, value) keys applied after `method`, e.g. [[0,0],[0.7,1.15],[1,1]]
    TweenStyle style = TweenStyle::Once;
    bool useRealTime = false;
    // Above 0: the value moves only on whole steps of this many seconds (a decorative animation at a
    // calmer rate than the frames), at the multiples of it on the clock that every stepped tween shares.
    // A Once tween ends at its last step, the one within a step of its end (on time when a step falls on
    // the end): never late, and without a frame of its own. Set from code.
    float stepSeconds = 0;

    // Playing -------------------------------------------------------------------------------------------
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Plays the other way from where the tween stands.
    void Toggle() { Play(direction_ < 0); }
    void ResetToBeginning();
    // Puts the tween at a progress (0 at `from`, 1 at `to`) and applies it; the tween keeps playing from
    // there if it is enabled.
    void SetTweenFactor(float factor);

    float tweenFactor() const { return factor_; }
    bool IsForward() const { return direction_ > 0; }
    // Enabled on an active node and not yet arrived.
    bool IsPlaying() const { return IsActiveAndEnabled(); }

    // The start or end becomes the node's present value (for tweens built from code).
    virtual void SetStartToCurrentValue() = 0;
    virtual void SetEndToCurrentValue() = 0;

    // Finish callbacks -------------------------------------------------------------------------------
    FinishId AddOnFinished(std::function<void()> fn);
    FinishId AddOnFinishedOnce(std::function<void()> fn);
    bool RemoveOnFinished(FinishId id);
    // Replaces every finish callback by `fn` (none when `fn` is empty); returns its id, 0 for none.
    FinishId SetOnFinished(std::function<void()> fn);
    void ClearOnFinished();
    size_t OnFinishedCount() const { return finished_.size(); }

    void DumpState(DumpWriter& out) const override;

    // Registers the settings above for a concrete tween type (see TweenPosition.cpp).
    template <class Builder>
    static void DescribeFields(Builder& t) {
        t.Field("duration", &Tweener::duration);
        t.Field("delay", &Tweener::delay);
        t.Field("method", &Tweener::method);
        t.Field("curve", &Tweener::curve);
        t.Field("style", &Tweener::style);
        t.Field("useRealTime", &Tweener::useRealTime);
    }

protected:
    // Applies the eased value (0 at `from`, 1 at `to`; back and bounce easings may leave that range).
    virtual void OnUpdate(float value, bool isFinished) = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // For the Begin() helpers of the concrete tweens: the node's tween of type T (added when it has none),
    // set to play once, linearly, from its present value over `duration`, with no delay and no callbacks.
    template <class T>
    static T* BeginOn(Node* node, float duration);
    void Restart(float duration);

    // The graphics a colour or alpha tween drives: the Tintable components of the node, and with
    // `includeChildren` of every node below it (hidden ones too). The list is rebuilt in place each call.
    const std::vector<Tintable*>& TintTargets(bool includeChildren) const;

private:
    mutable std::vector<Tintable*> tintTargets_;
    struct Finish {
        FinishId id = 0;
        std::function<void()> fn;
        bool oneShot = false;
    };

    double Now() const;
    void Anchor();
    void Sample(float factor, bool isFinished);
    void NotifyFinished();
    FinishId Add(std::function<void()> fn, bool oneShot);

    float factor_ = 0;
    int direction_ = 1;
    bool fresh_ = true;      // reset (or never played) and not yet moved: the delay applies
    bool anchored_ = false;  // anchorTime_/anchorFactor_ describe the present run
    double anchorTime_ = 0;
    float anchorFactor_ = 0;
    std::vector<Finish> finished_;
    FinishId nextFinishId_ = 1;
};

template <class T>
T* Tweener::BeginOn(Node* node, float duration) {
    if (!node) return nullptr;
    T* tween = node->GetComponent<T>();
    if (!tween) tween = node->AddComponent<T>();
    tween->Restart(duration);
    return tween;
}

template <>
struct FieldTraits<TweenStyle, void> {
    static bool Read(const Value& v, TweenStyle& m, FieldReadContext&);
    static void Copy(const TweenStyle& s, TweenStyle& d, const CloneContext&) { d = s; }
};

}  // namespace engine
