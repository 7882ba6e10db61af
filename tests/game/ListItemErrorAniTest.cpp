// The wrong-pair shake: four rotation steps, 0.50 s in all, on the virtual clock.
#include <vector>

#include "engine/tween/TweenRotation.h"
#include "game/GameSceneFixture.h"
#include "game/ListItemErrorAni.h"

namespace {

constexpr const char* kCard = R"({ "name": "card",
  "components": [ { "type": "TweenRotation", "enabled": false }, { "type": "ListItemErrorAni", "tw": "" } ] })";

// A tween arrives and a delayed call fires on the first frame (1/60 s) at or after its time, so each of
// the seven pieces of the shake (four swings, three gaps) may end up to a frame late.
constexpr double kFrameSlack = 7.0 / 60.0;

class ListItemErrorAniTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        card = Build(kCard);
        shake = card->GetComponent<ListItemErrorAni>();
        shake->OnEnd = [this] {
            ++ends;
            endedAt = engine::Time::time();
        };
    }
    float Angle() const { return card->localEulerAngles().z; }

    engine::Node* card = nullptr;
    ListItemErrorAni* shake = nullptr;
    int ends = 0;
    double endedAt = -1;
};

TEST_F(ListItemErrorAniTest, SwingsThroughItsFourStepsAndEndsUprightAfterHalfASecond) {
    const double start = engine::Time::time();
    shake->Play();
    // Where the swing turns round: each step ends on its angle and rests there for the gap.
    std::vector<float> turns;
    float last = Angle(), direction = 0;
    while (ends == 0 && engine::Time::time() - start < 1.0) {
        scene->StepFrame();
        const float now = Angle();
        if (now == last) continue;
        const float d = now > last ? 1.f : -1.f;
        if (direction != 0 && d != direction) turns.push_back(last);
        direction = d;
        last = now;
    }
    ASSERT_EQ(ends, 1);
    EXPECT_GE(endedAt - start, 0.50 - 1e-6);
    EXPECT_LE(endedAt - start, 0.50 + kFrameSlack);
    ASSERT_EQ(turns.size(), 3u);
    EXPECT_FLOAT_EQ(turns[0], 12.f);
    EXPECT_FLOAT_EQ(turns[1], -10.f);
    EXPECT_FLOAT_EQ(turns[2], 4.f);
    EXPECT_FLOAT_EQ(Angle(), 0.f);
    scene->StepSeconds(0.5);
    EXPECT_EQ(ends, 1);
}

TEST_F(ListItemErrorAniTest, PlayDuringTheLastStepStartsOverFromUprightAtTheFirstStepsPace) {
    shake->Play();
    auto* rot = card->GetComponent<engine::TweenRotation>();
    while (rot->duration != 0.08f) scene->StepFrame();  // next3 is under way
    shake->Play();
    EXPECT_FLOAT_EQ(rot->duration, 0.12f);
    EXPECT_FLOAT_EQ(Angle(), 0.f);
    const double restart = engine::Time::time();
    while (ends == 0 && engine::Time::time() - restart < 1.0) scene->StepFrame();
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(endedAt - restart, 0.50, kFrameSlack);
}

TEST_F(ListItemErrorAniTest, StopEndsTheShakeAtOnceAndNothingFollows) {
    shake->Play();
    scene->StepSeconds(0.2);
    shake->Stop();
    EXPECT_FLOAT_EQ(Angle(), 0.f);
    scene->StepSeconds(1.0);
    EXPECT_EQ(ends, 0);
    EXPECT_FLOAT_EQ(Angle(), 0.f);
}

}  // namespace
