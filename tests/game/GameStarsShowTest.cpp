// The pass window's star pop-in: which stars pop, and when.
#include <vector>

#include "game/GameSceneFixture.h"
#include "game/GameStarsShow.h"

namespace {

// Plays the pop-in of a star row on the virtual clock and checks which stars open, when they do,
// and when the end callback fires. Row writes the template text, giving each star its rate, a
// disabled scale tween and a hidden light; PopTimes then plays a fraction and logs the first frame
// on which each star is open. Stars are taken in row order, the first half a second after Play and
// the others a second apart, until one asks for more than the fraction.
std::string Row(float r1, float r2, float r3) {
    auto star = [](const char* name, float rate) {
        return std::string(R"({ "name": ")") + name + R"(", "components": [
            { "type": "TweenScale", "enabled": false, "from": [0, 0, 1], "to": [1, 1, 1], "duration": 0.3 },
            { "type": "GameStar", "light": "light", "openValueRate": )" +
               std::to_string(rate) + R"( } ],
          "children": [ { "name": "light", "active": false } ] })";
    };
    return R"({ "name": "row", "components": [ { "type": "GameStarsShow", "stars": ["s1", "s2", "s3"] } ],
        "children": [ )" +
           star("s1", r1) + "," + star("s2", r2) + "," + star("s3", r3) + "] }";
}

class GameStarsShowTest : public GameSceneFixture {
protected:
    // Plays `fraction` and records, for each star, the time after Play at which it lit (-1: never).
    std::vector<double> PopTimes(GameStarsShow* show, float fraction, double* endAt) {
        std::vector<double> at(show->stars.size(), -1);
        *endAt = -1;
        const double start = engine::Time::time();
        // Hooked up before Play, so that an end raised inside Play itself is caught too.
        show->OnAniEnd = [&] { *endAt = engine::Time::time() - start; };
        show->Play(fraction);
        // Five seconds of frames at the fixture's 60 a second. A third star is due at 2.5 s, so a
        // pop that should not happen has time to show up.
        for (int f = 0; f < 5 * 60; ++f) {
            scene->StepFrame();
            for (size_t i = 0; i < at.size(); ++i)
                if (at[i] < 0 && show->stars[i]->isOpen) at[i] = engine::Time::time() - start;
        }
        return at;
    }
};

TEST_F(GameStarsShowTest, PopsEarnedStarsOneSecondApartAfterHalfASecond) {
    auto* show = Build(Row(0, 0.3f, 0.6f))->GetComponent<GameStarsShow>();
    // With rates 0, 0.3 and 0.6, a fraction equal to a rate still earns the star: 0.6 pops three,
    // 0.45 two. The first star pops even for a fraction below zero.
    struct Case {
        float fraction;
        int popped;
    } cases[] = {{0.75f, 3}, {0.6f, 3}, {0.45f, 2}, {0.3f, 2}, {0.1f, 1}, {0.0f, 1}, {-0.01f, 1}};
    // One show serves all the cases, so Play has to close the stars the case before left open;
    // otherwise PopTimes would log them on its first frame instead of at 0.5 s and later.
    for (const Case& c : cases) {
        double endAt = 0;
        std::vector<double> at = PopTimes(show, c.fraction, &endAt);
        for (int i = 0; i < 3; ++i) {
            if (i < c.popped) {
                // Times are read after whole frames, hence the slack of one and a half frames.
                EXPECT_NEAR(at[i], 0.5 + i, 1.5 / 60) << "fraction " << c.fraction << " star " << i;
            } else {
                EXPECT_LT(at[i], 0) << "fraction " << c.fraction << " star " << i;
            }
        }
        // The end comes with the last pop: two stars end at 1.5 s.
        EXPECT_NEAR(endAt, 0.5 + (c.popped - 1), 1.5 / 60) << "fraction " << c.fraction;
    }
}

TEST_F(GameStarsShowTest, TheFirstStarThatAsksForMoreEndsThePopIn) {
    // The third star's 0.3 is within 0.45, but the second wants 0.6 and stops the row before it is
    // reached.
    auto* show = Build(Row(0, 0.6f, 0.3f))->GetComponent<GameStarsShow>();
    double endAt = 0;
    std::vector<double> at = PopTimes(show, 0.45f, &endAt);
    EXPECT_GE(at[0], 0);
    EXPECT_LT(at[1], 0);
    EXPECT_LT(at[2], 0);
    EXPECT_NEAR(endAt, 0.5, 1.5 / 60);
}

TEST_F(GameStarsShowTest, PlayingAgainMidwayRestartsFromTheFirstStarWithTheNewFraction) {
    auto* show = Build(Row(0, 0.3f, 0.6f))->GetComponent<GameStarsShow>();
    show->Play(0.9f);
    scene->StepSeconds(1.6);  // two stars lit, the third pending
    ASSERT_TRUE(show->stars[1]->isOpen);
    double endAt = 0;
    // 0.35 earns two stars. A third pop left over from the first Play would come about 0.9 s into
    // this one, and at[2] would record it.
    std::vector<double> at = PopTimes(show, 0.35f, &endAt);
    EXPECT_NEAR(at[0], 0.5, 1.5 / 60);
    EXPECT_NEAR(at[1], 1.5, 1.5 / 60);
    EXPECT_LT(at[2], 0);
    // The third star never pops here, yet it too must end at full size.
    for (auto& s : show->stars) EXPECT_FLOAT_EQ(s->node()->localScale().x, 1.f);
}

TEST_F(GameStarsShowTest, StarsWithoutAPopTweenGetOne) {
    // This star has neither a TweenScale nor a light, so the show has to supply the tween itself
    // and open the star without a light node.
    auto* show = Build(R"({ "name": "row", "components": [ { "type": "GameStarsShow", "stars": ["s1"] } ],
        "children": [ { "name": "s1", "components": [ { "type": "GameStar", "openValueRate": 0 } ] } ] })")
                     ->GetComponent<GameStarsShow>();
    double endAt = 0;
    std::vector<double> at = PopTimes(show, 1.0f, &endAt);
    ASSERT_EQ(show->tws.size(), 1u);
    EXPECT_TRUE(show->tws[0]);
    EXPECT_NEAR(at[0], 0.5, 1.5 / 60);
}

TEST_F(GameStarsShowTest, ARowWithoutStarsStillEndsItsPopIn) {
    auto* show = Build(R"({ "name": "row", "components": [ { "type": "GameStarsShow" } ] })")
                     ->GetComponent<GameStarsShow>();
    double endAt = 0;
    // PopTimes sets endAt to -1 first, so a value of zero or more proves that the callback ran.
    PopTimes(show, 1.0f, &endAt);
    EXPECT_GE(endAt, 0) << "the pass window waits for this to uncover its buttons";
}

}  // namespace
