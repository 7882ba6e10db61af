#include "engine/tween/Tweener.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/scene/DumpWriter.h"
#include "engine/scene/Node.h"
#include "engine/scene/Tintable.h"
#include "engine/time/Pacing.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Frame times are sums of 1/60 s steps: allow for the rounding so a 0.2 s tween ends on frame 12, not 13.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

double Tweener::Now() const {
    return useRealTime ? Time::realtimeSinceStartup() : Time::time();
}

void Tweener::Anchor() {
    if (!IsActiveAndEnabled()) {
        anchored_ = false;
        return;
    }
    anchorTime_ = Now() + (fresh_ ? std::max(0.0f, delay) : 0.0f);
    anchorFactor_ = factor_;
    anchored_ = true;
}

void Tweener::Play(bool forward) {
    int dir = forward ? 1 : -1;
    if (fresh_ && dir != direction_) {
        // Just reset (or never played): "the beginning" is the beginning of the way it now plays.
        factor_ = forward ? 0.0f : 1.0f;
        Sample(factor_, false);
    }
    direction_ = dir;
    anchored_ = false;
    SetEnabled(true);
    Anchor();
}

void Tweener::ResetToBeginning() {
    factor_ = direction_ > 0 ? 0.0f : 1.0f;
    fresh_ = true;
    anchored_ = false;
    Sample(factor_, false);
    Anchor();
}

void Tweener::SetTweenFactor(float factor) {
    factor_ = std::clamp(factor, 0.0f, 1.0f);
    fresh_ = false;
    anchored_ = false;
    Sample(factor_, false);
    Anchor();
}

void Tweener::Restart(float newDuration) {
    duration = newDuration;
    delay = 0;
    style = TweenStyle::Once;
    method = EaseType::Linear;
    curve.clear();
    ClearOnFinished();
    factor_ = 0;
    direction_ = 1;
    fresh_ = true;
    anchored_ = false;
    SetEnabled(true);
    Anchor();
}

void Tweener::OnEnable() {
    Anchor();
}

void Tweener::OnDisable() {
    anchored_ = false;
}

void Tweener::Update() {
    if (!anchored_) Anchor();
    if (!anchored_) return;
    double now = Now();
    if (now + kTimeEpsilon < anchorTime_) {  // still waiting out the delay
        Pacing::WantFrameWithin(useRealTime ? 0 : anchorTime_ - now);
        return;
    }
    double elapsed = std::max(0.0, now - anchorTime_);
    fresh_ = false;

    // A Once tween ends on time; until then a stepped one shows the value of its last step. A stepped one
    // whose next step would come after its end shows the end at this step already (under a step early)
    // rather than in a frame of its own.
    const double remaining = (direction_ > 0 ? 1.0 - anchorFactor_ : anchorFactor_) * duration;
    const bool stepped = stepSeconds > 0 && duration > 0;
    const double gridAt = stepped ? std::floor((now + kTimeEpsilon) / stepSeconds) * stepSeconds : now;
    bool finished = style == TweenStyle::Once && (duration <= 0 || elapsed + kTimeEpsilon >= remaining);
    if (stepped && style == TweenStyle::Once && gridAt > anchorTime_ + kTimeEpsilon &&
        gridAt + stepSeconds > anchorTime_ + remaining + kTimeEpsilon)
        finished = true;
    if (finished) {
        factor_ = direction_ > 0 ? 1.0f : 0.0f;
        // The end of a stepped tween is its last step, due when the loop woke for it. With no finish
        // callback nothing may start from here that would need the next frame at once.
        if (stepSeconds > 0 && finished_.empty()) Pacing::ChangedOnSchedule(node());
        Sample(factor_, true);
        SetEnabled(false);
        NotifyFinished();
        return;
    }
    if (stepped) {
        // Steps fall on one grid of the clock (its multiples of stepSeconds), not on each tween's own start:
        // stepped tweens that play at the same time move in the same frames, so the loop wakes once for all.
        double nextAt = gridAt + stepSeconds;
        if (style == TweenStyle::Once) nextAt = std::min(nextAt, anchorTime_ + remaining);
        Pacing::WantFrameWithin(useRealTime ? 0 : nextAt - now);
        Pacing::ChangedOnSchedule(node());
        elapsed = std::max(0.0, gridAt - anchorTime_);
    } else {
        Pacing::WantFrameWithin(0);  // moving: the next frame shows it somewhere else
    }

    double f;
    if (style == TweenStyle::Once) {
        f = anchorFactor_ + direction_ * elapsed / duration;
    } else if (duration <= 0) {
        f = direction_ > 0 ? 1.0 : 0.0;  // a loop of no length rests at its end
    } else {
        double u = anchorFactor_ + direction_ * elapsed / duration;
        if (style == TweenStyle::Loop) {
            f = u - std::floor(u);
        } else {
            double p = u - 2.0 * std::floor(u / 2.0);  // position on a 0..2 triangle wave
            f = p <= 1.0 ? p : 2.0 - p;
        }
    }
    factor_ = static_cast<float>(std::clamp(f, 0.0, 1.0));
    Sample(factor_, false);
}

void Tweener::Sample(float factor, bool isFinished) {
    float v = Ease::Evaluate(method, factor);
    if (!curve.empty()) v = Ease::EvaluateCurve(curve, v);
    OnUpdate(v, isFinished);
}

void Tweener::NotifyFinished() {
    // Walk a snapshot of the ids so callbacks may add, remove or replace callbacks meanwhile.
    std::vector<FinishId> ids;
    ids.reserve(finished_.size());
    for (const Finish& f : finished_) ids.push_back(f.id);
    for (FinishId id : ids) {
        auto it =
            std::find_if(finished_.begin(), finished_.end(), [id](const Finish& f) { return f.id == id; });
        if (it == finished_.end()) continue;
        std::function<void()> fn = it->fn;
        if (it->oneShot) finished_.erase(it);
        if (fn) fn();
    }
}

Tweener::FinishId Tweener::Add(std::function<void()> fn, bool oneShot) {
    if (!fn) return 0;
    FinishId id = nextFinishId_++;
    finished_.push_back({id, std::move(fn), oneShot});
    return id;
}

Tweener::FinishId Tweener::AddOnFinished(std::function<void()> fn) {
    return Add(std::move(fn), false);
}

Tweener::FinishId Tweener::AddOnFinishedOnce(std::function<void()> fn) {
    return Add(std::move(fn), true);
}

bool Tweener::RemoveOnFinished(FinishId id) {
    auto it = std::find_if(finished_.begin(), finished_.end(), [id](const Finish& f) { return f.id == id; });
    if (it == finished_.end()) return false;
    finished_.erase(it);
    return true;
}

Tweener::FinishId Tweener::SetOnFinished(std::function<void()> fn) {
    finished_.clear();
    return Add(std::move(fn), false);
}

void Tweener::ClearOnFinished() {
    finished_.clear();
}

void Tweener::DumpState(DumpWriter& out) const {
    out.Field("factor", factor_);
    out.Field("forward", direction_ > 0);
}

bool FieldTraits<TweenStyle, void>::Read(const Value& v, TweenStyle& m, FieldReadContext&) {
    if (v.IsInteger()) {
        int64_t i = v.AsInt();
        if (i < 0 || i > static_cast<int64_t>(TweenStyle::PingPong)) return false;
        m = static_cast<TweenStyle>(i);
        return true;
    }
    if (!v.IsString()) return false;
    std::string s = v.AsString();
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    if (s == "once")
        m = TweenStyle::Once;
    else if (s == "loop")
        m = TweenStyle::Loop;
    else if (s == "pingpong")
        m = TweenStyle::PingPong;
    else
        return false;
    return true;
}

const std::vector<Tintable*>& Tweener::TintTargets(bool includeChildren) const {
    tintTargets_.clear();
    if (Node* n = node()) {
        if (includeChildren)
            n->GetComponentsInChildren<Tintable>(tintTargets_, true);
        else
            n->GetComponents<Tintable>(tintTargets_);
    }
    return tintTargets_;
}

}  // namespace engine
