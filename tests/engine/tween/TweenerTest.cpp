// Tweens on the virtual clock: delay and duration, finishing once, reverse, reset, loops, zero duration,
// finish callbacks changed while they run, template fields, and alpha/colour on graphics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Tintable.h"
#include "engine/time/Pacing.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenColor.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// A graphic stand-in: remembers the tint it was given.
class FakeGraphic : public Component, public Tintable {
public:
    Color tint = Color::White();
    Color GetTint() const override { return tint; }
    void SetTint(Color c) override { tint = c; }
};

const bool kFakeRegistered = RegisterComponent<FakeGraphic>("TestFakeGraphic");

class TweenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::SetTargetFrame(60);
        Time::Reset(true);
        scene = std::make_unique<Scene>();
        scene->StepFrame();  // the first frame has no length; start the tests on a running clock
    }
    void TearDown() override { scene.reset(); }

    Node* Build(const std::string& json) {
        std::string error;
        std::unique_ptr<Node> tree = Templates::Parse(json, "inline", &error);
        EXPECT_TRUE(tree) << error;
        return tree ? Templates::Instantiate(*tree, nullptr) : nullptr;
    }
    // A node with a linear position tween on x from 0 to 100, disabled until a test plays it.
    TweenPosition* MoveTween(float duration, float delay = 0, const char* style = "once") {
        Node* n = Build(R"({ "name": "mover", "components": [ { "type": "TweenPosition", "enabled": false,
            "from": [0, 0, 0], "to": [100, 0, 0], "duration": )" +
                        std::to_string(duration) + R"(, "delay": )" + std::to_string(delay) +
                        R"(, "style": ")" + style + R"(" } ] })");
        return n ? n->GetComponent<TweenPosition>() : nullptr;
    }
    static float X(const Tweener* tw) { return tw->node()->localPosition().x; }
    // Steps until `seconds` of game time have passed since `start`.
    void StepTo(double start, double seconds) { scene->StepSeconds(start + seconds - Time::time()); }

    std::unique_ptr<Scene> scene;
};

TEST_F(TweenerTest, DelayThenDurationThenFinishesOnce) {
    struct Case {
        float duration, delay;
    } cases[] = {{0.5f, 0.0f}, {0.5f, 0.2f}, {0.2f, 0.0f}, {1.0f, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("duration " + std::to_string(c.duration) + " delay " + std::to_string(c.delay));
        TweenPosition* tw = MoveTween(c.duration, c.delay);
        ASSERT_NE(tw, nullptr);
        int finishes = 0;
        tw->AddOnFinished([&] { ++finishes; });
        double t0 = Time::time();
        tw->ResetToBeginning();
        tw->PlayForward();
        EXPECT_FLOAT_EQ(X(tw), 0);
        if (c.delay > 0) {
            StepTo(t0, c.delay * 0.5);
            EXPECT_FLOAT_EQ(X(tw), 0) << "moved during the delay";
        }
        StepTo(t0, c.delay + c.duration * 0.5);
        EXPECT_NEAR(X(tw), 50, 2.5);
        EXPECT_TRUE(tw->enabled());
        EXPECT_EQ(finishes, 0);
        // Ends on the frame that reaches delay + duration (frame times are sums of 1/60 s).
        StepTo(t0, c.delay + c.duration);
        EXPECT_FLOAT_EQ(X(tw), 100);
        EXPECT_FALSE(tw->enabled());
        EXPECT_EQ(finishes, 1);
        scene->StepSeconds(1.0);
        EXPECT_EQ(finishes, 1) << "a finished tween must not finish again";
        EXPECT_FLOAT_EQ(X(tw), 100);
    }
}

TEST_F(TweenerTest, ReverseRunsBackAndResetRestartsWithItsDelay) {
    TweenPosition* tw = MoveTween(0.4f, 0.1f);
    int finishes = 0;
    tw->AddOnFinished([&] { ++finishes; });
    tw->PlayForward();
    scene->StepSeconds(0.6);
    ASSERT_FLOAT_EQ(X(tw), 100);

    // Backward from the end: no delay (it is not a fresh start), back at `from` after the duration.
    double t0 = Time::time();
    tw->PlayReverse();
    StepTo(t0, 0.2);
    EXPECT_NEAR(X(tw), 50, 5);
    StepTo(t0, 0.4);
    EXPECT_FLOAT_EQ(X(tw), 0);
    EXPECT_FALSE(tw->enabled());
    EXPECT_EQ(finishes, 2);

    // Reset mid-way jumps to the start of the present direction and waits out the delay again.
    tw->PlayForward();
    scene->StepSeconds(0.3);
    ASSERT_GT(X(tw), 10);
    t0 = Time::time();
    tw->ResetToBeginning();
    EXPECT_FLOAT_EQ(X(tw), 0);
    StepTo(t0, 0.08);
    EXPECT_FLOAT_EQ(X(tw), 0);
    StepTo(t0, 0.5);
    EXPECT_FLOAT_EQ(X(tw), 100);
    EXPECT_EQ(finishes, 3);
}

TEST_F(TweenerTest, ResetThenPlayBackwardStartsFromTheEnd) {
    // Played forward to the end, then "enable, reset, play backward" as the UI helpers do.
    TweenPosition* tw = MoveTween(0.2f);
    tw->PlayForward();
    scene->StepSeconds(0.3);
    ASSERT_FALSE(tw->enabled());
    tw->SetEnabled(true);
    tw->ResetToBeginning();
    tw->PlayReverse();
    EXPECT_FLOAT_EQ(X(tw), 100);
    scene->StepSeconds(0.1);
    EXPECT_NEAR(X(tw), 50, 5);
    scene->StepSeconds(0.15);
    EXPECT_FLOAT_EQ(X(tw), 0);

    // A tween never played, played backward, also starts at `to`.
    TweenPosition* fresh = MoveTween(0.2f);
    fresh->PlayReverse();
    EXPECT_FLOAT_EQ(X(fresh), 100);
}

TEST_F(TweenerTest, PingPongAndLoopNeverFinish) {
    TweenPosition* pp = MoveTween(0.5f, 0, "pingPong");
    TweenPosition* loop = MoveTween(0.5f, 0, "loop");
    int finishes = 0;
    pp->AddOnFinished([&] { ++finishes; });
    loop->AddOnFinished([&] { ++finishes; });
    double t0 = Time::time();
    pp->PlayForward();
    loop->PlayForward();
    struct Expect {
        double at;
        float pingPong, loop;
    } points[] = {{0.25, 50, 50}, {0.5, 100, 0}, {0.75, 50, 50}, {1.0, 0, 0}, {1.25, 50, 50}};
    for (const Expect& e : points) {
        StepTo(t0, e.at);
        SCOPED_TRACE("at " + std::to_string(e.at));
        EXPECT_NEAR(X(pp), e.pingPong, 3.5);
        // Near the wrap a loop may just have jumped back; compare on the circle.
        float d = std::fabs(X(loop) - e.loop);
        EXPECT_LT(std::min(d, 100 - d), 3.5f);
    }
    EXPECT_TRUE(pp->enabled());
    EXPECT_TRUE(loop->enabled());
    EXPECT_EQ(finishes, 0);
}

TEST_F(TweenerTest, ZeroDurationJumpsToTheEndAndFinishes) {
    for (const char* style : {"once", "loop", "pingPong"}) {
        SCOPED_TRACE(style);
        TweenPosition* tw = MoveTween(0.0f, 0, style);
        int finishes = 0;
        tw->AddOnFinished([&] { ++finishes; });
        tw->PlayForward();
        scene->StepFrames(3);
        EXPECT_FALSE(std::isnan(X(tw)));
        EXPECT_FLOAT_EQ(X(tw), 100);
        EXPECT_EQ(finishes, std::string(style) == "once" ? 1 : 0);
    }

    // Begin with no duration puts the node there at once and still reports the finish.
    Node* n = scene->CreateNode("begin");
    n->SetLocalScale({1, 1, 1});
    TweenScale* s = TweenScale::Begin(n, 0, {0.5f, 0.5f, 1});
    EXPECT_EQ(n->localScale(), (Vec3{0.5f, 0.5f, 1}));
    int finishes = 0;
    s->AddOnFinished([&] { ++finishes; });
    scene->StepFrame();
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(std::isnan(n->localScale().x));
}

TEST_F(TweenerTest, DisablingPausesAndEnablingResumesWithoutTheDelay) {
    TweenPosition* tw = MoveTween(1.0f, 0.5f);
    tw->PlayForward();
    scene->StepSeconds(1.0);  // 0.5 s delay, then half way
    float half = X(tw);
    ASSERT_NEAR(half, 50, 3);
    tw->SetEnabled(false);
    scene->StepSeconds(2.0);
    EXPECT_FLOAT_EQ(X(tw), half);
    tw->node()->SetActive(true);
    tw->SetEnabled(true);
    scene->StepSeconds(0.25);
    EXPECT_NEAR(X(tw), half + 25, 3) << "resumed with the delay counted again";

    // Deactivating the node holds the tween too.
    tw->node()->SetActive(false);
    float held = X(tw);
    scene->StepSeconds(1.0);
    EXPECT_FLOAT_EQ(X(tw), held);
    tw->node()->SetActive(true);
    scene->StepSeconds(1.0);
    EXPECT_FLOAT_EQ(X(tw), 100);
}

TEST_F(TweenerTest, FinishCallbacksMayChangeTheListAndReplayTheTween) {
    TweenPosition* tw = MoveTween(0.1f);
    std::string calls;
    Tweener::FinishId b = 0;
    tw->AddOnFinished([&] {
        calls += "a";
        tw->RemoveOnFinished(b);                   // removed during the run: skipped
        tw->AddOnFinished([&] { calls += "n"; });  // added during the run: runs next time
    });
    b = tw->AddOnFinished([&] { calls += "b"; });
    tw->AddOnFinishedOnce([&] { calls += "o"; });
    EXPECT_EQ(tw->OnFinishedCount(), 3u);
    tw->PlayForward();
    scene->StepSeconds(0.2);
    EXPECT_EQ(calls, "ao");
    EXPECT_EQ(tw->OnFinishedCount(), 2u) << "the one-shot and the removed callback are gone";

    // "o" was one-shot; a replay runs the survivors.
    calls.clear();
    tw->ResetToBeginning();
    tw->PlayForward();
    scene->StepSeconds(0.2);
    EXPECT_EQ(calls, "an");

    // Replacing the list replaces it; a callback that replays its own tween keeps it playing.
    int replays = 0;
    tw->SetOnFinished([&] {
        if (++replays < 3) {
            tw->ResetToBeginning();
            tw->PlayForward();
        }
    });
    EXPECT_EQ(tw->OnFinishedCount(), 1u);
    tw->ResetToBeginning();
    tw->PlayForward();
    scene->StepSeconds(0.15);
    EXPECT_TRUE(tw->enabled());
    scene->StepSeconds(0.5);
    EXPECT_EQ(replays, 3);
    EXPECT_FALSE(tw->enabled());
    EXPECT_FLOAT_EQ(X(tw), 100);
}

TEST_F(TweenerTest, TemplateFieldsAndBadValues) {
    Node* n = Build(R"({ "name": "pop", "components": [
        { "type": "TweenScale", "from": [0, 0, 1], "to": [1, 1, 1], "duration": 0.3, "delay": 0.1,
          "method": "backOut", "style": "PingPong" },
        { "type": "TweenRotation", "enabled": false, "to": [0, 0, 12], "duration": 0.12, "method": 3 },
        { "type": "TweenColor", "enabled": false, "to": [1, 0, 0, 0.5], "curve": [[0, 0], [1, 1]] } ] })");
    ASSERT_NE(n, nullptr);
    auto* s = n->GetComponent<TweenScale>();
    auto* r = n->GetComponent<TweenRotation>();
    auto* c = n->GetComponent<TweenColor>();
    ASSERT_TRUE(s && r && c);
    EXPECT_EQ(s->from, (Vec3{0, 0, 1}));
    EXPECT_FLOAT_EQ(s->duration, 0.3f);
    EXPECT_FLOAT_EQ(s->delay, 0.1f);
    EXPECT_EQ(s->method, EaseType::BackOut);
    EXPECT_EQ(s->style, TweenStyle::PingPong);
    EXPECT_TRUE(s->enabled()) << "an enabled tween in a template plays when copied";
    EXPECT_EQ(r->method, EaseType::EaseInOut);
    EXPECT_FALSE(r->enabled());
    EXPECT_EQ(c->to, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(c->curve.size(), 2u);

    testsupport::LogCapture log;
    for (const char* bad : {R"("method": "wobbly")", R"("method": 99)", R"("style": "twice")"}) {
        std::string error;
        auto tree = Templates::Parse(
            std::string(R"({ "name": "bad", "components": [ { "type": "TweenScale", )") + bad + " } ] }",
            "bad.json", &error);
        EXPECT_FALSE(tree) << bad;
        EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    }
}

TEST_F(TweenerTest, EasingsStartAtZeroEndAtOneAndBackOutOvershoots) {
    for (int i = 0; i <= static_cast<int>(EaseType::BounceOut); ++i) {
        auto e = static_cast<EaseType>(i);
        SCOPED_TRACE(Ease::Name(e));
        EXPECT_NEAR(Ease::Evaluate(e, 0), 0, 1e-5);
        EXPECT_NEAR(Ease::Evaluate(e, 1), 1, 1e-5);
        EXPECT_EQ(Ease::FromName(Ease::Name(e)), e);
    }
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, Ease::Evaluate(EaseType::BackOut, i / 100.0f));
    EXPECT_GT(peak, 1.05f);
    EXPECT_LT(peak, 1.15f);
    EXPECT_FLOAT_EQ(Ease::EvaluateCurve({{0, 0}, {0.5f, 1.2f}, {1, 1}}, 0.25f), 0.6f);
}

TEST_F(TweenerTest, AlphaAndColourDriveGraphicsOnTheNodeAndOptionallyBelow) {
    Node* panel = Build(R"({ "name": "panel", "components": [
            { "type": "TestFakeGraphic" },
            { "type": "TweenAlpha", "enabled": false, "from": 1, "to": 0, "duration": 0.5, "includeChildren": true } ],
        "children": [ { "name": "label", "components": [ { "type": "TestFakeGraphic" } ] },
                      { "name": "hidden", "active": false, "components": [ { "type": "TestFakeGraphic" } ] } ] })");
    ASSERT_NE(panel, nullptr);
    auto* self = panel->GetComponent<FakeGraphic>();
    auto* label = panel->Find("label")->GetComponent<FakeGraphic>();
    auto* hidden = panel->Find("hidden")->GetComponent<FakeGraphic>();
    label->tint = Color{1, 0, 0, 1};
    auto* fade = panel->GetComponent<TweenAlpha>();
    fade->PlayForward();
    scene->StepSeconds(0.25);
    EXPECT_NEAR(self->tint.a, 0.5f, 0.05f);
    EXPECT_NEAR(label->tint.a, 0.5f, 0.05f);
    EXPECT_EQ(label->tint.r, 1.0f) << "alpha keeps the colour";
    EXPECT_NEAR(hidden->tint.a, 0.5f, 0.05f);
    scene->StepSeconds(0.3);
    EXPECT_FLOAT_EQ(label->tint.a, 0);

    // Without includeChildren only the node's own graphic moves; values beyond 1 pass through unclamped.
    fade->includeChildren = false;
    fade->from = 6;
    fade->to = 0;
    fade->ResetToBeginning();
    EXPECT_FLOAT_EQ(self->tint.a, 6);
    EXPECT_FLOAT_EQ(label->tint.a, 0);

    Node* dot = Build(R"({ "name": "dot", "components": [ { "type": "TestFakeGraphic" } ] })");
    TweenColor* tc = TweenColor::Begin(dot, 0.4f, Color{0, 0, 1, 0});
    scene->StepSeconds(0.2);
    Color mid = dot->GetComponent<FakeGraphic>()->tint;
    EXPECT_NEAR(mid.r, 0.5f, 0.05f);
    EXPECT_NEAR(mid.b, 1.0f, 0.001f);
    EXPECT_NEAR(mid.a, 0.5f, 0.05f);
    scene->StepSeconds(0.25);
    EXPECT_EQ(dot->GetComponent<FakeGraphic>()->tint, (Color{0, 0, 1, 0}));
    EXPECT_FALSE(tc->enabled());
}

TEST_F(TweenerTest, BeginReusesTheNodesTweenFromWhereItStands) {
    Node* panel = Build(R"({ "name": "content", "rect": { "pos": [-540, 0], "size": [100, 100] },
        "components": [ { "type": "TweenPosition", "enabled": false, "delay": 2, "style": "loop",
                          "method": "bounceIn" } ] })");
    ASSERT_NE(panel, nullptr);
    auto* existing = panel->GetComponent<TweenPosition>();
    existing->AddOnFinished([] { FAIL() << "Begin must drop earlier finish callbacks"; });
    int finishes = 0;
    TweenPosition* tw = TweenPosition::Begin(panel, 0.3f, {0, 0, 0});
    EXPECT_EQ(tw, existing);
    tw->AddOnFinished([&] { ++finishes; });
    EXPECT_EQ(tw->from, (Vec3{-540, 0, 0}));
    EXPECT_EQ(tw->style, TweenStyle::Once);
    EXPECT_EQ(tw->method, EaseType::Linear);
    scene->StepSeconds(0.15);
    EXPECT_NEAR(panel->localPosition().x, -270, 20) << "the anchored position of a UI node moves";
    scene->StepSeconds(0.15);
    EXPECT_EQ(panel->localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(finishes, 1);
    std::vector<TweenPosition*> all;
    panel->GetComponents<TweenPosition>(all);
    EXPECT_EQ(all.size(), 1u);
}

}  // namespace

namespace {

// What a resting frame loop learns from a tween (Pacing): a playing one wants the next frame, one waiting
// out its delay the end of it, and a stepped one (a decorative wobble at a calmer rate) holds still
// between its steps, asks for the next one and announces each as a change on schedule.
TEST_F(TweenerTest, PlayingTweensTellTheLoopWhenTheyNextMove) {
    TweenPosition* plain = MoveTween(0.5f, 0.3f);
    ASSERT_NE(plain, nullptr);
    plain->ResetToBeginning();
    plain->PlayForward();
    Pacing::TakeWanted();
    scene->StepFrame();
    EXPECT_NEAR(Pacing::TakeWanted(), 0.3 - 1.0 / 60, 1e-6) << "the end of the delay";
    scene->StepSeconds(0.3);
    EXPECT_EQ(Pacing::TakeWanted(), 0) << "moving: the next frame";
    EXPECT_TRUE(Pacing::Scheduled().empty()) << "a plain tween's changes are not on a schedule";
    scene->StepSeconds(0.5);
    Pacing::TakeWanted();
    scene->StepFrame();
    EXPECT_TRUE(std::isinf(Pacing::TakeWanted())) << "finished: nothing to ask for";

    for (const char* style : {"once", "pingpong"}) {
        SCOPED_TRACE(style);
        TweenPosition* stepped = MoveTween(0.5f, 0, style);
        ASSERT_NE(stepped, nullptr);
        stepped->stepSeconds = 0.1f;
        auto offGrid = [] { return Time::time() - std::floor(Time::time() / 0.1 + 1e-6) * 0.1; };
        while (offGrid() < 0.03) scene->StepFrame();  // start between two steps of the clock's grid
        stepped->ResetToBeginning();
        stepped->PlayForward();
        const double t0 = Time::time();
        std::vector<float> seen;
        int finishes = 0;
        stepped->AddOnFinished([&] { ++finishes; });
        const bool once = std::string(style) == "once";
        double endedAt = -1;
        while (Time::time() + 1.0 / 60 < t0 + 0.49) {
            Pacing::TakeWanted();
            scene->StepFrame();
            const double now = Time::time(), grid = std::floor(now / 0.1 + 1e-6) * 0.1;
            const double wanted = Pacing::TakeWanted();
            if (seen.empty() || seen.back() != std::round(X(stepped))) seen.push_back(std::round(X(stepped)));
            if (once && grid + 0.1 > t0 + 0.5) {  // the last step before the end shows the end
                EXPECT_FLOAT_EQ(X(stepped), 100);
                EXPECT_FALSE(stepped->enabled());
                endedAt = now;
                break;
            }
            ASSERT_EQ(Pacing::Scheduled().size(), 1u);
            EXPECT_EQ(Pacing::Scheduled()[0], stepped->node());
            const double next = once ? std::min(grid + 0.1, t0 + 0.5) : grid + 0.1;
            ASSERT_NEAR(wanted, next - now, 1e-5) << "at " << now - t0;
            EXPECT_NEAR(X(stepped), std::max(0.0, grid - t0) / 0.5 * 100, 1e-3)
                << "the value of the last step";
        }
        EXPECT_EQ(seen.size(), 6u) << "the start and a step at each of the five grid times";
        if (once) {
            EXPECT_EQ(finishes, 1);
            EXPECT_GT(endedAt, t0 + 0.4) << "ends with the step within one of its end";
            EXPECT_LT(endedAt, t0 + 0.5) << "not in a frame of its own";
        } else {
            EXPECT_TRUE(stepped->enabled());
        }
        stepped->SetEnabled(false);
    }
}

// Stepped tweens that play at once move in the same frames, whenever each began, so the loop wakes once
// for all of them, and each ends on a step too; the end of one without a finish callback is a change on
// schedule, so the frame after it may rest, while one with a callback leaves the next frame to whatever
// the callback starts.
TEST_F(TweenerTest, SteppedTweensShareTheClocksStepsAndEndOnSchedule) {
    std::vector<TweenPosition*> tweens;
    for (int i = 0; i < 3; ++i) {
        TweenPosition* tw = MoveTween(0.8f);
        ASSERT_NE(tw, nullptr);
        tw->stepSeconds = 1.0f / 30;
        tw->ResetToBeginning();
        tw->PlayForward();
        tweens.push_back(tw);
        scene->StepFrames(1 + i);  // each starts at its own time, between steps of the grid
    }
    const TweenPosition* last = tweens.back();
    int calls = 0;
    tweens[1]->AddOnFinished([&] { ++calls; });
    std::vector<float> before(3);
    std::vector<bool> wasOn(3);
    int changeFrames = 0, lone = 0, offGrid = 0, endsOnSchedule = 0, endsForCallback = 0;
    auto scheduled = [](const Node* n) {
        return std::find(Pacing::Scheduled().begin(), Pacing::Scheduled().end(), n) !=
               Pacing::Scheduled().end();
    };
    for (int frame = 0; frame < 90 && last->enabled(); ++frame) {
        for (int i = 0; i < 3; ++i) before[i] = X(tweens[i]), wasOn[i] = tweens[i]->enabled();
        Pacing::TakeWanted();
        scene->StepFrame();
        int moved = 0, running = 0, ended = 0;
        for (int i = 0; i < 3; ++i) {
            moved += X(tweens[i]) != before[i];
            running += wasOn[i];
            if (wasOn[i] && !tweens[i]->enabled()) {
                ++ended;
                ++(scheduled(tweens[i]->node()) ? endsOnSchedule : endsForCallback);
            }
        }
        if (moved == 0) continue;
        ++changeFrames;
        const double steps = Time::time() * 30;
        if (std::fabs(steps - std::round(steps)) > 1e-6) ++offGrid;
        if (ended == 0 && moved < running) ++lone;
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lone, 0) << "a running tween stepped alone";
    EXPECT_EQ(offGrid, 0) << "a change (an end) off the clock's steps, in a frame of its own";
    EXPECT_LE(changeFrames, 0.8 * 30 + 1 + 3) << "the steps of the three fell on different frames";
    EXPECT_EQ(endsOnSchedule, 2) << "the ends without callbacks are steps on schedule";
    EXPECT_EQ(endsForCallback, 1) << "the end with a callback asks for the full rate";
}

}  // namespace
