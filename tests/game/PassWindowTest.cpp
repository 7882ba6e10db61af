// The level-pass window's buttons, and the ads around a board.
#include "game/GameWindowFixture.h"

namespace {

class PassWindowTest : public GameWindowFixture {
protected:
    // Plays a level-0 board to its end and waits until the pass window's buttons can be tapped.
    void FinishBoard() {
        Game()->SetDataAndShow(0, "animal");
        Frames(2);
        for (auto& [pic, cards] : Pairs()) {
            Click(cards[0]);
            Click(cards[1]);
            Run(0.35);
        }
        Run(0.5);
        ASSERT_TRUE(PassWindow::inst()->isShowing);
    }
    engine::Node* Button(const char* path) { return PassWindow::inst()->node()->Find(path); }
};

TEST_F(PassWindowTest, TheButtonsWaitUntilTheStarsHavePoppedIn) {
    FinishBoard();
    engine::Node* cover = Button("top");
    EXPECT_TRUE(cover->activeSelf());
    Tap(Button("tw/btnNext"));  // under the cover: nothing happens
    EXPECT_TRUE(PassWindow::inst()->isShowing);
    Run(3.0);
    EXPECT_FALSE(cover->activeSelf());
}

TEST_F(PassWindowTest, NextTappedTwiceQuicklyDealsOneBoard) {
    FinishBoard();
    Run(3.0);
    calls.clear();
    engine::Node* next = Button("tw/btnNext");
    engine::Rect r = engine::UiSystem::Get().DesignBounds(*next);
    engine::Vec2 p{r.x + r.w / 2, r.y + r.h / 2};
    for (int i = 0; i < 2; ++i) {
        engine::Input::PushPointer(engine::Input::kMouse, engine::PointerPhase::Down, p);
        engine::Input::PushPointer(engine::Input::kMouse, engine::PointerPhase::Up, p);
        Frame();
    }
    Run(0.5);
    EXPECT_FALSE(PassWindow::inst()->isShowing);
    EXPECT_EQ(Game()->lvlCol, 1);
    EXPECT_EQ(Game()->twain, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"ShowBanner", "ShowIntersAds"}));
    // A click that reaches the button by another way after the window closed is dropped as well.
    next->GetComponent<ZelClickComponent>()->cd = 0;
    next->GetComponent<ZelClickComponent>()->Click();
    EXPECT_EQ(Game()->lvlCol, 1);
}

TEST_F(PassWindowTest, NextDealsTheNextBoardAndTheThirdBoardIsLarger) {
    for (int board = 0; board < 2; ++board) {
        if (board == 0) {
            FinishBoard();
        } else {
            for (auto& [pic, cards] : Pairs()) {
                Click(cards[0]);
                Click(cards[1]);
                Run(0.35);
            }
            Run(0.5);
        }
        Run(3.0);
        Tap(Button("tw/btnNext"));
        Run(0.3);
    }
    EXPECT_EQ(Game()->lvl, 1);
    EXPECT_EQ(CardCount(), 12);
}

TEST_F(PassWindowTest, HomeClosesBothWindowsAndTheMenuPopsItsButtonsInAgain) {
    FinishBoard();
    Run(3.0);
    calls.clear();
    Tap(Button("tw/btnHome"));
    EXPECT_FALSE(PassWindow::inst()->isShowing);
    EXPECT_FALSE(Game()->isShowing);
    EXPECT_TRUE(WindowManager::inst().IsWindowTop<KidMainWindow>());
    EXPECT_EQ(Calls("ShowBanner"), 1);
    // The category buttons start again from nothing.
    engine::Node* animal = menu->node()->Find("games/btnAnimal");
    Frames(1);
    EXPECT_LT(animal->localScale().x, 1.f);
    Run(1.5);
    EXPECT_FLOAT_EQ(animal->localScale().x, 1.f);
}

}  // namespace
