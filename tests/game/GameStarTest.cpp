// The game window's star row: thresholds from the total time, lighting by the remaining time.
#include <vector>

#include "game/GameSceneFixture.h"
#include "game/GameStarList.h"

namespace {

// Feeds a three-star row its total time and then a series of remaining times, and checks which
// stars stay lit. SetTimes turns each star's openValueRate into seconds of the total, and Fresh
// compares the time left with those values, so SetTimes has to come first. The lights start
// inactive in the template, so a lit star is one that Fresh has switched on.
constexpr const char* kRow = R"({ "name": "row",
  "components": [ { "type": "GameStarList", "stars": ["s1", "s2", "s3"] } ],
  "children": [
    { "name": "s1", "components": [ { "type": "GameStar", "light": "on", "openValueRate": 0.2 } ],
      "children": [ { "name": "on", "active": false } ] },
    { "name": "s2", "components": [ { "type": "GameStar", "light": "on", "openValueRate": 0.5 } ],
      "children": [ { "name": "on", "active": false } ] },
    { "name": "s3", "components": [ { "type": "GameStar", "light": "on", "openValueRate": 0.8 } ],
      "children": [ { "name": "on", "active": false } ] } ] })";

class GameStarListTest : public GameSceneFixture {};

// A star counts as lit only when its flag and its light node agree, so a flag set without its
// light reads as dark.
std::vector<bool> Lit(const GameStarList& row) {
    std::vector<bool> out;
    for (const auto& s : row.stars) out.push_back(s->isOpen && s->light->activeSelf());
    return out;
}

TEST_F(GameStarListTest, StarsLightWhileTheirShareOfTheTimeRemains) {
    auto* row = Build(kRow)->GetComponent<GameStarList>();
    ASSERT_EQ(row->stars.size(), 3u);
    row->SetTimes(60);
    EXPECT_FLOAT_EQ(row->stars[1]->openValue, 30.f);

    // Of 60 s, the rates 0.2, 0.5 and 0.8 give 12, 30 and 48 s. A star is still lit at exactly its
    // value: 48 lights three, 47.9 two. The last case goes back up to 50 after everything went
    // dark, so stars must relight as well.
    struct Case {
        float remaining;
        std::vector<bool> lit;
    } cases[] = {
        {60, {true, true, true}},    {48, {true, true, true}},       {47.9f, {true, true, false}},
        {30, {true, true, false}},   {29.9f, {true, false, false}},  {12, {true, false, false}},
        {11, {false, false, false}}, {-0.1f, {false, false, false}}, {50, {true, true, true}},
    };
    for (const Case& c : cases) {
        row->Fresh(c.remaining);
        EXPECT_EQ(Lit(*row), c.lit) << "remaining " << c.remaining;
    }
}

TEST_F(GameStarListTest, SetTimesRescalesForTheNextBoardSize) {
    auto* row = Build(kRow)->GetComponent<GameStarList>();
    row->SetTimes(300);
    row->Fresh(200);  // 0.67 of 300: two stars
    EXPECT_EQ(Lit(*row), (std::vector<bool>{true, true, false}));
    // The values drop from 60, 150 and 240 s to 12, 30 and 48 s. Had the old ones stayed, 60 s
    // left would light only the first star.
    row->SetTimes(60);
    row->Fresh(60);
    EXPECT_EQ(Lit(*row), (std::vector<bool>{true, true, true}));
}

}  // namespace
