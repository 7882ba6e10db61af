// The autoplay bot finishes boards through the real input path, repeatably for a seed.

#include "engine/time/Pacing.h"
#include "game/AutoPlayer.h"
#include "game/GameWindowFixture.h"

namespace {

class AutoPlayerTest : public GameWindowFixture {
protected:
    // Runs the game with a bot whose taps are pressed, then released a frame later, as the app does.
    // Returns the number of boards it completed within `seconds`.
    int Play(uint32_t seed, double seconds, std::vector<int>* levels = nullptr) {
        AutoPlayer* bot = StartBot(seed);
        int passes = 0;
        bool passShown = false;
        const double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end) {
            BotFrame();
            const bool shown = WindowManager::inst().IsWindowShowing<PassWindow>();
            if (shown && !passShown) {
                ++passes;
                if (levels) levels->push_back(Game()->lvl);
            }
            passShown = shown;
        }
        taps = bot->tapsMade;
        return passes;
    }
    int taps = 0;
};

TEST_F(AutoPlayerTest, PlaysBoardAfterBoardFromTheMenu) {
    std::vector<int> levels;
    const int boards = Play(11, 120, &levels);
    ASSERT_GE(boards, 4);
    EXPECT_EQ(std::vector<int>(levels.begin(), levels.begin() + 4), (std::vector<int>{0, 0, 1, 1}));
    EXPECT_GT(taps, 30);
}

// A resting frame loop sleeps until the frame asked for: the bot asks for its next look in the very frame
// it decides on it, or the loop would sleep through it.
TEST_F(AutoPlayerTest, EveryFrameAsksForTheNextLook) {
    AutoPlayer* bot = AutoPlayer::Start([](engine::Vec2) {}, 3);  // its taps go nowhere: it keeps trying
    for (int i = 0; i < 6 * 60; ++i) {
        engine::Pacing::TakeWanted();
        Frame();
        ASSERT_LE(engine::Pacing::TakeWanted(), 1.0 + 1e-6) << "frame " << i;  // its longest pause
    }
    EXPECT_GT(bot->tapsMade, 3);
}

TEST_F(AutoPlayerTest, TheSameSeedPlaysTheSameGame) {
    const int boards = Play(5, 40);
    const int tapsFirst = taps;
    TearDown();
    SetUp();
    EXPECT_EQ(Play(5, 40), boards);
    EXPECT_EQ(taps, tapsFirst);
}

}  // namespace
