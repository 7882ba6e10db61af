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

// The first 4 x 5 board pops its cards in under "next": the second tap of a double tap, a few frames
// after the first, must not turn one of them up.
TEST_F(PassWindowTest, ADoubleTapOnNextTurnsUpNoCardOfTheNewBoard) {
    for (int gap : {1, 4, 8}) {
        SCOPED_TRACE("frames between the taps: " + std::to_string(gap));
        Game()->SetDataAndShow(1, "animal");
        Game()->lvlCol = 1;  // the next board is the first of 4 x 5
        Frames(2);
        for (auto& [pic, cards] : Pairs()) {
            Click(cards[0]);
            Click(cards[1]);
            Run(0.35);
        }
        Run(3.5);
        ASSERT_TRUE(PassWindow::inst()->isShowing);
        const engine::Vec2 next = Centre(*Button("tw/btnNext"));
        TapAt(next);
        Frames(gap - 1);
        TapAt(next);
        ASSERT_EQ(Board()->node()->name(), "list4_5");
        int covered = 0;
        for (int i = 0; i < CardCount(); ++i) {
            if (engine::UiSystem::Get().DesignBounds(*Card(i)->node()).Contains(next)) ++covered;
            EXPECT_FALSE(Card(i)->isOpen) << "card " << i;
        }
        EXPECT_EQ(covered, 1) << "a card of the new board lies under the button";
        EXPECT_EQ(Game()->prevIndex, -1);
        Game()->Hide();
        Run(0.5);
    }
}

}  // namespace
