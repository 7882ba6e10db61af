// The soak keeps a game under random input and catches a broken rule on the frame it breaks.

#include "engine/device/Quit.h"
#include "game/AutoPlayer.h"
#include "game/GameWindowFixture.h"
#include "game/Soak.h"

namespace {

class SoakTest : public GameWindowFixture {
protected:
    // A soak whose input goes straight into the engine's input queue, and the bot beside it.
    Soak* StartSoak() {
        engine::Quit::Reset();
        Soak::Hooks hooks;
        hooks.pointer = [](engine::Vec2 p, bool down) {
            engine::Input::PushPointer(engine::Input::kMouse,
                                       down ? engine::PointerPhase::Down : engine::PointerPhase::Up, p);
        };
        hooks.drag = [](engine::Vec2 p) {
            engine::Input::PushPointer(engine::Input::kMouse, engine::PointerPhase::Move, p);
        };
        keys = 0;
        hooks.key = [this](engine::KeyCode) { ++keys; };
        StartBot(5);
        return Soak::Start(hooks, 0, 5);
    }
    // Frames with the bot's taps pressed, then released a frame later, as the app does.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) BotFrame();
    }
    int keys = 0;
};

TEST_F(SoakTest, ThousandsOfRandomFramesKeepEveryRule) {
    Soak* soak = StartSoak();
    Play(6000);
    EXPECT_EQ(soak->failure, "");
    EXPECT_EQ(soak->framesChecked, 6000);
    EXPECT_GT(soak->taps, 100);
    EXPECT_GT(soak->drags, 10);
    EXPECT_GT(keys, 10);
    EXPECT_FALSE(engine::Quit::IsQuitRequested());
}

// Each rule broken by hand is caught on the next frame, ends the run with exit code 3 and names the rule.
TEST_F(SoakTest, ABrokenRuleEndsTheRunNamingIt) {
    struct Case {
        const char* says;
        std::function<void()> breakIt;
    };
    const Case cases[] = {
        {"twice", [] { WindowManager::inst().windows.push_back(WindowManager::inst().windows.front()); }},
        {"not at the bottom",
         [this] {
             Game()->SetDataAndShow(0, "animal");
             auto& w = WindowManager::inst().windows;
             std::swap(w.front(), w.back());
         }},
        {"unfinished board",
         [this] {
             Game()->SetDataAndShow(0, "animal");
             PassWindow::inst()->SetDataAndShow(0.5f);
         }},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Soak* soak = StartSoak();
        Play(30);
        ASSERT_EQ(soak->failure, "") << c.says;
        c.breakIt();
        Play(2);
        EXPECT_NE(soak->failure.find(c.says), std::string::npos) << soak->failure;
        EXPECT_TRUE(engine::Quit::IsQuitRequested());
        EXPECT_EQ(engine::Quit::ExitCode(), Soak::kExitCode);
    }
    engine::Quit::Reset();
}

}  // namespace
