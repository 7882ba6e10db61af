// In/out tweens of a panel with a mask while they run; random replays of an idle tween.
#include <cmath>
#include <vector>

#include "engine/time/Pacing.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"
#include "game/GameSceneFixture.h"
#include "ui/widgets/CgRandomTween.h"
#include "ui/widgets/TweenInOutComponent.h"

namespace {

class TweenInOutComponentTest : public GameSceneFixture {};

TEST_F(TweenInOutComponentTest, MaskCoversThePanelUntilEachTweenEnds) {
    engine::Node* box = Build(R"({ "name": "box",
      "components": [ { "type": "TweenInOutComponent", "tw_in": "in", "tw_out": "out", "maskGo": "mask" } ],
      "children": [
        { "name": "in", "components": [ { "type": "TweenScale", "from": [0, 0, 1], "duration": 0.3 } ] },
        { "name": "out", "components": [ { "type": "TweenScale", "to": [0, 0, 1], "duration": 0.2 } ] },
        { "name": "mask", "active": false } ] })");
    auto* io = box->GetComponent<TweenInOutComponent>();
    engine::Node* mask = box->FindChild("mask");
    EXPECT_FALSE(io->tw_in->enabled());  // both wait until asked
    EXPECT_FALSE(io->tw_out->enabled());
    int ins = 0, outs = 0;
    io->OnTweenInEvent = [&] { ++ins; };
    io->OnTweenOutEvent = [&] {
        ++outs;
        EXPECT_FALSE(mask->activeSelf());
    };

    io->PlayTweenIn();
    EXPECT_TRUE(mask->activeSelf());
    scene->StepSeconds(0.2);
    EXPECT_TRUE(mask->activeSelf());
    scene->StepSeconds(0.15);
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_EQ(ins, 1);

    io->PlayTweenOut();
    EXPECT_TRUE(mask->activeSelf());
    scene->StepSeconds(0.25);
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_EQ(outs, 1);
    EXPECT_EQ(ins, 1);
}

class CgRandomTweenTest : public GameSceneFixture {
protected:
    // How many times the tween was started over `seconds`, with a fixed one-second wait.
    int Replays(int percent, bool begin, double seconds) {
        engine::Node* n =
            Build(std::string(R"({ "name": "idle", "components": [
            { "type": "TweenScale", "enabled": false, "from": [0.9, 0.9, 1], "duration": 0.1 },
            { "type": "CgRandomTween", "tweener": "", "tweenCd": [1, 1], "tweenPercent": )") +
                  std::to_string(percent) + R"(, "isBegineTween": )" + (begin ? "true" : "false") + " } ] }");
        auto* tw = n->GetComponent<engine::TweenScale>();
        int starts = 0;
        bool wasPlaying = tw->enabled();
        if (wasPlaying) ++starts;
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            scene->StepFrame();
            if (tw->enabled() && !wasPlaying) ++starts;
            wasPlaying = tw->enabled();
        }
        return starts;
    }
};

// A resting frame loop sleeps until the frame asked for: the wobble asks for its next play, known when the
// wait begins, so the draws that miss wake nothing, and no play comes before the frame it asked for. A frame
// after a rest runs many fixed steps at once: the wish counts from after all of them, not from the middle.
TEST_F(CgRandomTweenTest, AsksTheLoopForItsNextPlayNotForEachDraw) {
    for (int rate : {60, 5}) {
        SCOPED_TRACE(rate);
        engine::Time::SetTargetFrame(rate);
        engine::Node* n = Build(R"({ "name": "idle", "components": [
            { "type": "TweenRotation", "enabled": false, "to": [0, 0, 9], "duration": 0 },
            { "type": "CgRandomTween", "tweener": "", "tweenCd": [1, 1], "tweenPercent": 50 } ] })");
        auto* tw = n->GetComponent<engine::TweenRotation>();
        EXPECT_FLOAT_EQ(tw->stepSeconds, CgRandomTween::kStepSeconds) << "the wobble moves at its calm rate";
        std::vector<double> asked;  // per frame: the game time of the next frame it asked for
        std::vector<double> plays;
        int finishes = 0, seen = 0;
        tw->AddOnFinished([&] { ++finishes; });
        int beyondTheNextDraw = 0, unasked = 0;
        for (int frame = 0; frame < rate * 60; ++frame) {
            engine::Pacing::TakeWanted();
            scene->StepFrame();
            const double now = engine::Time::time();
            if (finishes != seen) plays.push_back(now);  // with no length a play is over in its frame
            seen = finishes;
            const double in = engine::Pacing::TakeWanted();
            if (std::isfinite(in)) {
                asked.push_back(now + in);
                if (in > 1.05) ++beyondTheNextDraw;
            } else {
                ++unasked;  // a frame with no fixed step must ask too: the loop keeps no list of wishes
            }
        }
        ASSERT_GT(plays.size(), 10u);
        EXPECT_GT(beyondTheNextDraw, 0) << "a miss ahead is slept through";
        EXPECT_EQ(unasked, 0) << "frames that asked for nothing: a resting loop would sleep through the play";
        // Each frame's wish is the frame of the next play: never later (the play would come while the loop
        // still sleeps), never earlier (a wasted wake).
        size_t next = 0;
        for (double at : asked) {
            while (next < plays.size() && plays[next] < at - 1e-6) ++next;
            if (next == plays.size()) break;
            ASSERT_NEAR(plays[next], at, 1.0 / rate) << "asked for " << at;
        }
        engine::Node::Destroy(n);
        scene->StepFrame();
    }
}

TEST_F(CgRandomTweenTest, ChanceDecidesEachReplay) {
    EXPECT_EQ(Replays(99, false, 5.5), 5);  // always
    EXPECT_EQ(Replays(-1, false, 5.5), 0);  // never
    EXPECT_EQ(Replays(-1, true, 5.5), 1);   // only the one at creation
    const int some = Replays(50, false, 40.5);
    EXPECT_GT(some, 8);
    EXPECT_LT(some, 34);
}

}  // namespace
