// Game state: the status table, score and money, and how game elements follow their game.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "data/GameElement.h"
#include "data/UtilsTime.h"
#include "data/ZelGame.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"

// Records every hook it is given, in order.
class TraceGame : public ZelGame {
public:
    // Each hook appends its word and a space, so a comparison with one string checks which hooks
    // ran, how often and in what order.
    std::string trace;
    int updates = 0;
    int fixedUpdates = 0;

protected:
    void DoInit() override { trace += "init "; }
    void DoOver() override { trace += "over "; }
    void DoResetGame() override { trace += "reset "; }
    void DoStartGame() override { trace += "start "; }
    void DoConinue() override { trace += "continue "; }
    void DoStop() override { trace += "stop "; }
    void DoUpdate() override { ++updates; }
    void DoFixedUpdate() override { ++fixedUpdates; }
};

class TraceElement : public GameElement {
public:
    // One counter for each per-frame hook, so a test can tell the playing branch from the stopped
    // one, and the frame update from the fixed one.
    int updates = 0, updatesWhenStop = 0, fixed = 0, fixedWhenStop = 0;

protected:
    void DoUpdate() override { ++updates; }
    void DoUpdateWhenStop() override { ++updatesWhenStop; }
    void DoFixedUpdate() override { ++fixed; }
    void DoFixedUpdateWhenStop() override { ++fixedWhenStop; }
};

namespace {

// The initializer runs before main, so both types are known by name when a test parses a template
// that uses them. Inherit names the registered parent type, which is how "game" can be set on a
// TraceElement.
const bool kRegistered =
    engine::RegisterComponent<TraceGame>("TraceGame", [](auto& t) { t.Inherit("ZelGame"); }) &&
    engine::RegisterComponent<TraceElement>("TraceElement", [](auto& t) { t.Inherit("GameElement"); });

class ZelGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset(true);
        // The scene owns the node and its component; the fixture only borrows the pointer. The
        // clock is reset first so that each test starts from the same time state.
        game = scene.CreateNode("game")->AddComponent<TraceGame>();
        game->OnStart = [this] { callbacks += "OnStart "; };
        game->OnStop = [this] { callbacks += "OnStop "; };
        game->OnContinue = [this] { callbacks += "OnContinue "; };
        game->OnOver = [this] { callbacks += "OnOver "; };
        game->OnReset = [this] { callbacks += "OnReset "; };
    }

    engine::Scene scene;
    TraceGame* game = nullptr;
    std::string callbacks;
};

// One row of the table: call op with the status at from, then expect to. The hooks and the
// callbacks are collected in separate strings, so their order relative to each other is not
// checked.
struct Step {
    void (ZelGame::*op)();
    GameStatus from;
    GameStatus to;
    const char* hooks;      // what the subclass was told
    const char* callbacks;  // what the bound callbacks were told
};

TEST_F(ZelGameTest, StatusTableFromEveryState) {
    using S = GameStatus;
    // A refused call changes nothing and tells nobody. A stopped game can't be started, only
    // continued, restarted or ended, while Over reports again even when the game is already over.
    // RestartGame resets before it starts, which lets it work from Gaming, where StartGame alone
    // is refused.
    const Step steps[] = {
        {&ZelGame::StartGame, S::UnStart, S::Gaming, "start ", "OnStart "},
        {&ZelGame::StartGame, S::Gaming, S::Gaming, "", ""},
        {&ZelGame::StartGame, S::Stop, S::Stop, "", ""},
        {&ZelGame::StartGame, S::Over, S::Gaming, "start ", "OnStart "},
        {&ZelGame::Stop, S::Gaming, S::Stop, "stop ", "OnStop "},
        {&ZelGame::Stop, S::UnStart, S::UnStart, "", ""},
        {&ZelGame::Stop, S::Stop, S::Stop, "", ""},
        {&ZelGame::Stop, S::Over, S::Over, "", ""},
        {&ZelGame::Continue, S::Stop, S::Gaming, "continue ", "OnContinue "},
        {&ZelGame::Continue, S::Gaming, S::Gaming, "", ""},
        {&ZelGame::Continue, S::UnStart, S::UnStart, "", ""},
        {&ZelGame::Over, S::UnStart, S::Over, "over ", "OnOver "},
        {&ZelGame::Over, S::Gaming, S::Over, "over ", "OnOver "},
        {&ZelGame::Over, S::Over, S::Over, "over ", "OnOver "},
        {&ZelGame::RestartGame, S::Gaming, S::Gaming, "reset start ", "OnReset OnStart "},
        {&ZelGame::RestartGame, S::Stop, S::Gaming, "reset start ", "OnReset OnStart "},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        // The status is set directly and not reached through other calls, so no hook runs
        // beforehand and each row stands on its own.
        game->status = s.from;
        game->trace.clear();
        callbacks.clear();
        (game->*s.op)();
        EXPECT_EQ(game->status, s.to) << "step " << i;
        EXPECT_EQ(game->trace, s.hooks) << "step " << i;
        EXPECT_EQ(callbacks, s.callbacks) << "step " << i;
    }
}

TEST_F(ZelGameTest, StartingResetsScoreAndMoneyAndStampsTheTime) {
    game->Init();
    EXPECT_EQ(game->trace, "init ");
    std::vector<int> told;
    // The callback is given the amount added, not the new total: two calls with 5 report 5 and 5
    // while the score reaches 10.
    game->OnScoreChange = [&](int32_t s) { told.push_back(s); };
    game->StartGame();
    game->AddScore(5);
    game->AddScore(5);
    EXPECT_EQ(game->score, 10);
    EXPECT_EQ(told, (std::vector<int>{5, 5}));
    game->AddMoney(3);  // no callback bound: just counted
    EXPECT_EQ(game->money, 3);

    // StartGame does nothing while the game is being played, so the round must end before a second
    // start can clear the counters.
    game->Over();
    // Two seconds are more than the tolerance of 1.0 below, so a start time left over from the
    // first round would fail the check.
    scene.StepSeconds(2.0);
    game->StartGame();
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(game->money, 0);
    EXPECT_NEAR(static_cast<double>(game->gameStartTime), static_cast<double>(UtilsTime::GetNowSecond()),
                1.0);
}

TEST_F(ZelGameTest, PerFrameHooksRunOnlyWhilePlaying) {
    scene.StepSeconds(0.2);
    EXPECT_EQ(game->updates, 0);
    EXPECT_EQ(game->fixedUpdates, 0);
    game->StartGame();
    scene.StepSeconds(0.2);
    // Only growth is checked, because the exact number of updates depends on how the 0.2 seconds
    // are divided into steps.
    EXPECT_GT(game->updates, 0);
    EXPECT_GT(game->fixedUpdates, 0);
    game->Stop();
    int u = game->updates, f = game->fixedUpdates;
    scene.StepSeconds(0.2);
    EXPECT_EQ(game->updates, u);
    EXPECT_EQ(game->fixedUpdates, f);
}

TEST_F(ZelGameTest, ElementsFollowTheGameTheirTemplateLinksThemTo) {
    std::string error;
    // The path "/" in the timer's "game" leads to the root of the template, so the link is made
    // when the tree is instantiated. The loose element leaves the member out and has no game.
    auto tree = engine::Templates::Parse(R"({ "name": "board",
        "components": [ { "type": "TraceGame" } ],
        "children": [ { "name": "timer", "components": [ { "type": "TraceElement", "game": "/" } ] },
                      { "name": "loose", "components": [ { "type": "TraceElement" } ] } ] })",
                                         "board", &error);
    ASSERT_TRUE(tree) << error;
    engine::Node* board = engine::Templates::Instantiate(*tree, nullptr);
    ASSERT_NE(board, nullptr);
    auto* linkedGame = board->GetComponent<TraceGame>();
    auto* timer = board->Find("timer")->GetComponent<TraceElement>();
    auto* loose = board->Find("loose")->GetComponent<TraceElement>();
    ASSERT_EQ(timer->game.Get(), linkedGame);
    EXPECT_FALSE(loose->game);

    // Never started: only the "when stop" hooks run; an element without a game always plays.
    scene.StepSeconds(0.1);
    EXPECT_EQ(timer->updates + timer->fixed, 0);
    EXPECT_GT(timer->updatesWhenStop, 0);
    EXPECT_GT(timer->fixedWhenStop, 0);
    // A game that was never started is neither stopped nor being played, so both questions answer
    // false. The "when stop" hooks therefore run whenever the game is not being played, not only
    // after Stop.
    EXPECT_FALSE(timer->isStop());
    EXPECT_FALSE(timer->isGaming());
    EXPECT_GT(loose->updates, 0);
    EXPECT_GT(loose->fixed, 0);
    EXPECT_EQ(loose->updatesWhenStop + loose->fixedWhenStop, 0);

    linkedGame->StartGame();
    scene.StepSeconds(0.1);
    EXPECT_GT(timer->updates, 0);
    EXPECT_GT(timer->fixed, 0);
    linkedGame->Stop();
    EXPECT_TRUE(timer->isStop());
    int fixedBefore = timer->fixed;
    scene.StepSeconds(0.1);
    EXPECT_EQ(timer->fixed, fixedBefore);

    // The game's component goes away: the element plays on its own.
    engine::Node::Destroy(linkedGame);
    scene.StepFrame();
    EXPECT_TRUE(timer->isGaming());
    // The count is already above zero from the time the game was played, so growth has to be
    // measured from a new starting value.
    fixedBefore = timer->fixed;
    scene.StepSeconds(0.1);
    EXPECT_GT(timer->fixed, fixedBefore);
}

TEST_F(ZelGameTest, ScoreAndMoneyStopAtTheEndsOfTheirRange) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    game->StartGame();
    game->AddScore(kMax);
    game->AddScore(1);
    EXPECT_EQ(game->score, kMax);
    // The first call brings the score from 2147483647 to -1, which is still in range. The second
    // would go below the minimum and is held there.
    game->AddScore(kMin);
    game->AddScore(kMin);
    EXPECT_EQ(game->score, kMin);
    // Starting one below the maximum checks a sum that passes the limit partway: the 5 is cut to
    // the 1 that still fits.
    game->AddMoney(kMax - 1);
    game->AddMoney(5);
    EXPECT_EQ(game->money, kMax);
}

}  // namespace
