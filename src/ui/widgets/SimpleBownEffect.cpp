/*
 * Prepares a burst of tweened particles once and replays it on demand. Awake uses `eff` itself as
 * the first particle and clones the others from it; Build gives each one its tweens and collects
 * them in `effs`, three per particle. PlayEff rewinds and starts everything in `effs`, so a call
 * during a burst starts it afresh. The random values are drawn in Awake, so replays look alike.
 * Nothing here hides the node again after a burst.
 */
#include "ui/widgets/SimpleBownEffect.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DumpWriter.h"
#include "engine/scene/Templates.h"
#include "engine/tween/TweenColor.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenScale.h"

namespace {
const bool kRegistered = engine::RegisterComponent<SimpleBownEffect>("SimpleBownEffect", [](auto& t) {
    t.Field("effCount", &SimpleBownEffect::effCount);
    t.Field("radius", &SimpleBownEffect::radius);
    t.Field("eff", &SimpleBownEffect::eff);
    t.Field("range", &SimpleBownEffect::range);
    t.Field("moveDistance", &SimpleBownEffect::moveDistance);
    t.Field("bownTime", &SimpleBownEffect::bownTime);
    t.Field("minScale", &SimpleBownEffect::minScale);
});

constexpr float kRadians = 3.14159265358979f / 180.0f;

// Linear between the two ends: for {0.5, 1.5} a random value of 0.25 gives 0.75.
float Between(engine::Vec2 r) {
    return r.x + (r.y - r.x) * engine::Random::Value();
}

engine::Color RandomColor(float alpha) {
    float r = engine::Random::Value(), g = engine::Random::Value(), b = engine::Random::Value();
    return {r, g, b, alpha};
}

// The node's tween of type T, added when it has none (a copy of the particle brings the particle's).
template <class T>
T* TweenOn(engine::Node* n) {
    T* t = n->GetComponent<T>();
    return t ? t : n->AddComponent<T>();
}
}  // namespace

void SimpleBownEffect::Awake() {
    engine::Node* particle = eff.Get();
    if (!particle) {
        engine::Log::Error("SimpleBownEffect on \"" + (node() ? node()->GetPath() : std::string("?")) +
                           "\" has no particle (eff); it shows nothing");
        if (node()) node()->SetActive(false);
        return;
    }
    // At least 1, so that a radius of zero or less still gives Range an interval that is not empty
    // or reversed.
    const int r = std::max(radius, 1);
    engine::Vec3 start(float(engine::Random::Range(0, r)), float(engine::Random::Range(0, r)), 0);
    engine::Vec3 end(Between(moveDistance), Between(moveDistance), 0);
    // Built before the cloning, so the copies already carry the three tweens and TweenOn finds
    // them. The particle itself joins the burst, which makes effCount + 1 particles in all.
    Build(particle, start, end, true);
    for (int i = 0; i < effCount; ++i) {
        engine::Node* copy = engine::Templates::Instantiate(*particle, node());
        if (!copy) break;
        float s = Between(range);
        // Must come before Build, which takes the scale tween's start from the node: a copy sized
        // 1.2 shrinks from 1.2 to minScale.
        copy->SetLocalScale({s, s, s});
        float turn = float(engine::Random::Range(0, 360));
        copy->SetLocalEulerAngles({0, 0, turn});
        engine::Vec3 from(float(engine::Random::Range(-r, r)), float(engine::Random::Range(-r, r)), 0);
        // The copy's up side, turned by its angle, times a random distance.
        engine::Vec3 up(-std::sin(turn * kRadians), std::cos(turn * kRadians), 0);
        // The end is measured from the node's centre, not from `from`. A turn of 90 gives up =
        // (-1, 0), so a distance of 150 ends at (-150, 0).
        Build(copy, from, up * Between(moveDistance), false);
    }
    node()->SetActive(false);
}

void SimpleBownEffect::Build(engine::Node* particle, engine::Vec3 start, engine::Vec3 end, bool reportsEnd) {
    auto* move = TweenOn<engine::TweenPosition>(particle);
    move->from = start;
    move->to = end;
    auto* colour = TweenOn<engine::TweenColor>(particle);
    colour->from = RandomColor(6);
    colour->to = RandomColor(0);
    auto* shrink = TweenOn<engine::TweenScale>(particle);
    shrink->from = particle->localScale();
    shrink->to = minScale;
    for (engine::Tweener* tw : {static_cast<engine::Tweener*>(move), static_cast<engine::Tweener*>(colour),
                                static_cast<engine::Tweener*>(shrink)}) {
        tw->duration = bownTime;
        tw->delay = 0;
        tw->style = engine::TweenStyle::Once;
        // Drops handlers already on the tween, so the end of a burst is reported through the first
        // particle's move alone.
        tw->ClearOnFinished();
        effs.emplace_back(tw);
    }
    if (reportsEnd) {
        // The handler belongs to the tween, so it holds a Ref and checks it instead of relying on
        // `this`.
        engine::Ref<SimpleBownEffect> self(this);
        move->AddOnFinished([self] {
            if (SimpleBownEffect* e = self.Get(); e && e->OnPlayEnd) {
                auto end = e->OnPlayEnd;  // a copy: it may replace itself
                end();
            }
        });
    }
}

void SimpleBownEffect::PlayEff(engine::Vec3 pos) {
    if (!node()) return;
    node()->SetPosition(pos);
    for (auto& ref : effs) {
        if (engine::Tweener* tw = ref.Get()) {
            tw->SetEnabled(true);
            tw->ResetToBeginning();
            tw->PlayForward();
        }
    }
    // Shown last, once the tweens are rewound, so the end state of the previous burst does not
    // come into view.
    node()->SetActive(true);
}

bool SimpleBownEffect::IsPlaying() const {
    for (const auto& ref : effs)
        if (engine::Tweener* tw = ref.Get(); tw && tw->IsPlaying()) return true;
    return false;
}

void SimpleBownEffect::DumpState(engine::DumpWriter& out) const {
    // Build adds three tweens per particle.
    out.Field("particles", static_cast<int>(effs.size() / 3));
    out.Field("isPlaying", IsPlaying());
}
