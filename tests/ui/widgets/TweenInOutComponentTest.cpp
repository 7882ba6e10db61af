// In/out tweens of a panel with a mask while they run; random replays of an idle tween.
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

TEST_F(CgRandomTweenTest, ChanceDecidesEachReplay) {
    EXPECT_EQ(Replays(99, false, 5.5), 5);  // always
    EXPECT_EQ(Replays(-1, false, 5.5), 0);  // never
    EXPECT_EQ(Replays(-1, true, 5.5), 1);   // only the one at creation
    const int some = Replays(50, false, 40.5);
    EXPECT_GT(some, 8);
    EXPECT_LT(some, 34);
}

}  // namespace
