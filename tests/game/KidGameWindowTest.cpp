// The memory game's rules: the deal, the levels, taps, the compare and its timing, and the bad input a
// child produces (double taps, taps during a compare, the Back key, leaving mid-compare).
#include <map>
#include <set>

#include "data/AssetsManager.h"
#include "game/GameWindowFixture.h"
#include "support/LogCapture.h"

namespace {

class KidGameWindowTest : public GameWindowFixture {
protected:
    void Open(int lvl, const std::string& path = "animal") {
        Game()->SetDataAndShow(lvl, path);
        Frames(2);
    }
    // Finds pairs until one is left, then returns the last pair's indices.
    std::vector<int> SolveAllButOne() {
        auto pairs = Pairs();
        std::vector<int> last = std::prev(pairs.end())->second;
        pairs.erase(std::prev(pairs.end()));
        for (auto& [pic, cards] : pairs) {
            Click(cards[0]);
            Click(cards[1]);
            Run(0.35);
        }
        return last;
    }
};

TEST_F(KidGameWindowTest, EachLevelDealsItsPairsOnItsGridWithItsCountdown) {
    struct Case {
        int lvl;
        int pairs;
        const char* grid;
        float seconds;
    } cases[] = {
        {0, 3, "list2_3", 60}, {1, 6, "list3_4", 120}, {2, 10, "list4_5", 300}, {7, 10, "list4_5", 300}};
    for (const Case& c : cases) {
        Open(c.lvl, "food");
        SCOPED_TRACE("level " + std::to_string(c.lvl));
        EXPECT_EQ(Game()->picPairs, c.pairs);
        ASSERT_EQ(CardCount(), 2 * c.pairs);
        EXPECT_EQ(Board()->node()->name(), c.grid);
        for (const char* grid : {"list2_3", "list3_4", "list4_5"})
            EXPECT_EQ(Game()->node()->Find(std::string("games/") + grid)->activeSelf(),
                      grid == std::string(c.grid));
        auto pairs = Pairs();
        EXPECT_EQ(static_cast<int>(pairs.size()), c.pairs);
        for (auto& [pic, cards] : pairs) {
            EXPECT_GE(pic, 1);
            EXPECT_LE(pic, 10);
            EXPECT_EQ(cards.size(), 2u);
        }
        for (int i = 0; i < CardCount(); ++i) {
            EXPECT_FALSE(Card(i)->isOpen);
            EXPECT_FALSE(Card(i)->forward->activeSelf());
            EXPECT_EQ(Card(i)->pd->path, "food");
        }
        auto* bar = Game()->node()->Find("top/topLeftP (1)/slider")->GetComponent<CutDownBar>();
        EXPECT_FLOAT_EQ(bar->second, c.seconds);
        EXPECT_FALSE(bar->isStop);
        Game()->Hide();
    }
}

// Over many deals every picture comes up (the pictures are shuffled before the first ones are taken) and
// a card's partner lies anywhere on the board (the cards are shuffled after the pairs are made).
TEST_F(KidGameWindowTest, DealsUseEveryPictureAndSpreadThePairsOverTheBoard) {
    Open(0);
    constexpr int kDeals = 200;
    std::map<int, int> pictures;        // picture number -> deals it was on
    std::map<int, int> partnerOfFirst;  // position of card 0's partner -> deals
    for (int deal = 0; deal < kDeals; ++deal) {
        for (auto& [pic, cards] : Pairs()) {
            ++pictures[pic];
            if (cards[0] == 0) ++partnerOfFirst[cards[1]];
        }
        Game()->SetLvl();
    }
    for (int pic = 1; pic <= 10; ++pic) EXPECT_GT(pictures[pic], kDeals * 3 / 10 / 3) << "picture " << pic;
    // Five places for the partner, each about a fifth of the time.
    ASSERT_EQ(partnerOfFirst.size(), 5u);
    for (auto& [pos, n] : partnerOfFirst) EXPECT_GT(n, kDeals / 5 / 2) << "partner at " << pos;
}

// Every deal pops its cards in from nothing, the first board and the next ones alike.
TEST_F(KidGameWindowTest, EachDealPopsItsCardsIn) {
    for (int deal = 0; deal < 2; ++deal) {
        SCOPED_TRACE("deal " + std::to_string(deal));
        if (deal == 0)
            Open(0);  // two frames in
        else
            Game()->SetLvl();
        for (int i = 0; i < CardCount(); ++i) EXPECT_LT(Card(i)->node()->localScale().x, 0.5f);
        Run(1.0);
        for (int i = 0; i < CardCount(); ++i) EXPECT_FLOAT_EQ(Card(i)->node()->localScale().x, 1.f);
    }
}

TEST_F(KidGameWindowTest, BoardsGrowAfterEverySecondNext) {
    Open(0);
    std::vector<int> levels{Game()->lvl};
    for (int i = 0; i < 7; ++i) {
        Game()->UpLvl();
        levels.push_back(Game()->lvl);
    }
    EXPECT_EQ(levels, (std::vector<int>{0, 0, 1, 1, 2, 2, 2, 2}));
    EXPECT_EQ(CardCount(), 20);

    // Leaving and picking a category starts over at level 0, in that category.
    Game()->Hide();
    menu->doWindow("traffic");
    Frames(2);
    EXPECT_EQ(Game()->lvl, 0);
    EXPECT_EQ(Game()->lvlCol, 0);
    EXPECT_EQ(Card(0)->pd->path, "traffic");
    EXPECT_EQ(CardCount(), 6);
}

TEST_F(KidGameWindowTest, TapsOnTheWaitingCardOrOnOpenCardsAreIgnored) {
    Open(0);
    auto pairs = Pairs();
    const std::vector<int> pair = pairs.begin()->second;
    Click(pair[0]);
    EXPECT_TRUE(Card(pair[0])->isOpen);
    EXPECT_EQ(Game()->prevIndex, pair[0]);
    Click(pair[0]);  // a double tap on the same card
    EXPECT_EQ(Game()->prevIndex, pair[0]);
    EXPECT_FALSE(Game()->IsComparing());

    Click(pair[1]);
    EXPECT_TRUE(Game()->IsComparing());
    Run(0.35);
    EXPECT_EQ(Game()->twain, 1);
    EXPECT_EQ(Game()->prevIndex, -1);
    Click(pair[0]);  // found cards stay put
    Click(pair[1]);
    EXPECT_EQ(Game()->prevIndex, -1);
    EXPECT_FALSE(Game()->IsComparing());
    EXPECT_TRUE(Card(pair[0])->isOpen);
    EXPECT_TRUE(Card(pair[1])->isOpen);
}

TEST_F(KidGameWindowTest, AWrongPairShakesAndTurnsBackThenCanBeTappedAgain) {
    Open(0);
    auto [a, b] = WrongPair();
    Click(a);
    Click(b);
    engine::Node* blocker = Game()->node()->Find("Image");
    EXPECT_TRUE(blocker->activeSelf());
    Run(0.28);
    EXPECT_TRUE(blocker->activeSelf());
    EXPECT_EQ(Game()->twain, 0);
    Run(0.05);  // 0.3 s: the compare ends, the shake starts
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_TRUE(Card(a)->isOpen);  // untouchable while shaking
    Click(a);
    EXPECT_EQ(Game()->prevIndex, -1);
    Run(0.25);
    EXPECT_NE(Card(a)->node()->localEulerAngles().z, 0.f);
    Run(0.4);  // the shake is over: both turn face down
    EXPECT_FALSE(Card(a)->isOpen);
    EXPECT_FALSE(Card(b)->isOpen);
    Run(0.5);
    EXPECT_FALSE(Card(a)->forward->activeSelf());
    EXPECT_FLOAT_EQ(Card(a)->node()->localEulerAngles().z, 0.f);
    Click(a);
    EXPECT_EQ(Game()->prevIndex, a);
}

TEST_F(KidGameWindowTest, ThirdTapDuringACompareReachesNoCard) {
    Open(0);
    Run(0.6);  // the cards have popped in
    auto [a, b] = WrongPair();
    int c = 0;
    while (c == a || c == b) ++c;
    Tap(Card(a)->node());
    EXPECT_EQ(Game()->prevIndex, a);
    Tap(Card(b)->node());
    ASSERT_TRUE(Game()->IsComparing());
    Tap(Card(c)->node());  // the blocker is over the grid
    EXPECT_FALSE(Card(c)->isOpen);
    Board()->ClickItem(Card(c));  // and a press that does not come through the pointer is refused too
    EXPECT_FALSE(Card(c)->isOpen);
    Run(1.0);
    Tap(Card(c)->node());
    EXPECT_TRUE(Card(c)->isOpen);
}

TEST_F(KidGameWindowTest, LastPairOpensThePassWindowWithTheFractionOfTimeLeft) {
    Open(0);
    Run(15.0);  // 45 s left
    auto* bar = Game()->node()->Find("top/topLeftP (1)/slider")->GetComponent<CutDownBar>();
    std::vector<int> last = SolveAllButOne();
    const float leftBefore = bar->curSecond;
    Click(last[0]);
    Click(last[1]);
    Run(0.31);
    EXPECT_EQ(Game()->twain, 3);
    EXPECT_FALSE(PassWindow::inst()->isShowing);
    EXPECT_TRUE(Game()->node()->Find("Image")->activeSelf());  // still covered until the pass window
    Run(0.38);
    ASSERT_TRUE(PassWindow::inst()->isShowing);
    EXPECT_TRUE(WindowManager::inst().IsWindowTop<PassWindow>());
    EXPECT_FALSE(Game()->node()->Find("Image")->activeSelf());
    EXPECT_EQ(Calls("HideBanner"), 1);
    // The fraction is taken when the window opens: 0.7 s after the last tap.
    auto* show = PassWindow::inst()->node()->Find("tw/gameStarShow")->GetComponent<GameStarsShow>();
    EXPECT_NEAR(show->value, (leftBefore - 0.7f) / 60.f, 0.002f);
    EXPECT_GT(show->value, 0.5f);
    EXPECT_FALSE(bar->isStop);  // the countdown runs on under the pass window
}

TEST_F(KidGameWindowTest, PairsWrongPairsAndThePassWindowEachHaveTheirSound) {
    Open(0);
    Run(0.6);
    const std::vector<std::string> before = audio->Effects();
    auto [a, b] = WrongPair();
    Tap(Card(a)->node());  // turning a card is silent
    Tap(Card(b)->node());
    EXPECT_EQ(audio->Effects(), before);
    Run(0.35);
    std::vector<std::string> expected = before;
    expected.push_back("sound/4");  // Error
    EXPECT_EQ(audio->Effects(), expected);
    Run(1.0);
    for (auto& [pic, cards] : Pairs()) {
        Click(cards[0]);
        Click(cards[1]);
        Run(0.35);
        expected.push_back("sound/2");  // Win
    }
    EXPECT_EQ(audio->Effects(), expected);
    Run(0.4);
    expected.push_back("sound/3");  // Success, with the pass window
    EXPECT_EQ(audio->Effects(), expected);
}

TEST_F(KidGameWindowTest, TheBoardStaysPlayableAfterTheCountdownRunsOut) {
    Open(0);
    auto* bar = Game()->node()->Find("top/topLeftP (1)/slider")->GetComponent<CutDownBar>();
    auto* stars = Game()->node()->Find("top/topLeftP (1)/slider")->GetComponent<GameStarList>();
    Run(61);
    EXPECT_TRUE(bar->isStop);
    for (auto& s : stars->stars) EXPECT_EQ(s->isOpen, s->openValueRate <= 0);  // only the free star stays lit
    std::vector<int> last = SolveAllButOne();
    Click(last[0]);
    Click(last[1]);
    Run(0.8);
    ASSERT_TRUE(PassWindow::inst()->isShowing);
    auto* show = PassWindow::inst()->node()->Find("tw/gameStarShow")->GetComponent<GameStarsShow>();
    EXPECT_LE(show->value, 0.f);
    EXPECT_GT(show->value, -0.01f);
}

TEST_F(KidGameWindowTest, StarsGoDarkAsTheTimeRunsDown) {
    Open(0);
    auto* stars = Game()->node()->Find("top/topLeftP (1)/slider")->GetComponent<GameStarList>();
    auto lit = [&] {
        int n = 0;
        for (auto& s : stars->stars) n += s->isOpen ? 1 : 0;
        return n;
    };
    Run(0.1);
    EXPECT_EQ(lit(), 3);
    Run(25);  // 35 s of 60 left: under 0.6
    EXPECT_EQ(lit(), 2);
    Run(20);  // 15 s left: under 0.3
    EXPECT_EQ(lit(), 1);
}

TEST_F(KidGameWindowTest, LaterDealsOfASizeMakeNoNodesAndNoRecords) {
    for (int lvl : {0, 1, 2}) {
        Open(lvl);
        Game()->Hide();
    }
    const uint64_t nodes = scene->nodesCreated;
    const size_t records =
        ObjectPoolManager::inst().FreeCount("PicData") + ObjectPoolManager::inst().UsedCount("PicData");
    EXPECT_EQ(records, 20u);
    for (int lvl : {2, 0, 1, 0, 2}) {
        Open(lvl);
        Game()->UpLvl();
        Game()->Hide();
    }
    EXPECT_EQ(scene->nodesCreated, nodes);
    EXPECT_EQ(ObjectPoolManager::inst().FreeCount("PicData") + ObjectPoolManager::inst().UsedCount("PicData"),
              records);
}

TEST_F(KidGameWindowTest, LeavingMidCompareLeavesTheNextBoardClean) {
    Open(0);
    auto [a, b] = WrongPair();
    Click(a);
    Click(b);
    Game()->Hide();  // the home button, mid-compare
    Run(1.0);
    EXPECT_FALSE(Game()->isShowing);
    menu->doWindow("animal");
    Frames(2);
    EXPECT_FALSE(Game()->node()->Find("Image")->activeSelf());
    EXPECT_FALSE(Game()->IsComparing());
    EXPECT_EQ(Game()->prevIndex, -1);
    for (int i = 0; i < CardCount(); ++i) EXPECT_FALSE(Card(i)->isOpen);
    Run(1.0);
    for (int i = 0; i < CardCount(); ++i) {
        EXPECT_FALSE(Card(i)->forward->activeSelf());
        EXPECT_FLOAT_EQ(Card(i)->node()->localEulerAngles().z, 0.f);
    }
    Click(0);
    EXPECT_EQ(Game()->prevIndex, 0);
}

TEST_F(KidGameWindowTest, BackKeyInEveryStateLeavesForTheMenu) {
    auto back = [] { WindowManager::inst().topWindow()->DoPauseKey(); };
    // one card up
    Open(0);
    Click(0);
    back();
    EXPECT_FALSE(Game()->isShowing);
    EXPECT_TRUE(WindowManager::inst().IsWindowTop<KidMainWindow>());
    // comparing
    Open(0);
    auto [a, b] = WrongPair();
    Click(a);
    Click(b);
    back();
    EXPECT_FALSE(Game()->isShowing);
    // complete: Back on the pass window is its "home", closing both (not a finished board left behind)
    Open(0);
    std::vector<int> last = SolveAllButOne();
    Click(last[0]);
    Click(last[1]);
    Run(0.8);
    ASSERT_TRUE(PassWindow::inst()->isShowing);
    calls.clear();
    back();
    EXPECT_FALSE(PassWindow::inst()->isShowing);
    EXPECT_FALSE(Game()->isShowing);
    EXPECT_TRUE(WindowManager::inst().IsWindowTop<KidMainWindow>());
    EXPECT_EQ(Calls("ShowBanner"), 1);
    // The menu never closes on Back; it asks whether to quit.
    back();
    EXPECT_TRUE(menu->isShowing);
    EXPECT_EQ(Calls("ExitGame"), 1);
}

TEST_F(KidGameWindowTest, AMissingPictureIsReportedOncePerPathAndTheBoardStaysPlayable) {
    AssetsManager::ResetInstanceForTests();  // a missing file is said once per loader
    testsupport::LogCapture log;
    Open(2, "nosuchfolder");
    Game()->SetLvl();
    Game()->SetLvl();
    EXPECT_EQ(log.Count(engine::LogType::Error), 10);
    EXPECT_EQ(log.Count(engine::LogType::Error, "nosuchfolder/7"), 1);
    for (int i = 0; i < CardCount(); ++i) EXPECT_FALSE(Card(i)->BeselectedTexture->HasSprite());
    auto pairs = Pairs();
    Click(pairs.begin()->second[0]);
    Click(pairs.begin()->second[1]);
    Run(0.35);
    EXPECT_EQ(Game()->twain, 1);
}

// The home button sits over the menu's picture-book button: the second tap of a double tap (a frame
// after the first, as `tap 1814 96` twice in a script) must not open the book under it.
TEST_F(KidGameWindowTest, ADoubleTapOnHomeDoesNotReachTheMenuUnderIt) {
    Run(1.0);
    Tap(menu->node()->Find("games/btnAnimal/btnAnimal"));
    Run(1.0);
    ASSERT_TRUE(Game()->isShowing);
    engine::Node* book = menu->node()->Find("top/right/btn_tujian");
    const engine::Vec2 home = Centre(*Game()->node()->Find("top/btnHome"));
    ASSERT_TRUE(engine::UiSystem::Get().DesignBounds(*book).Contains(home));
    calls.clear();
    TapAt(home);
    TapAt(home);
    Frames(1);
    EXPECT_FALSE(Game()->isShowing);
    EXPECT_EQ(Calls("ShowLllBook"), 0);
    EXPECT_EQ(book->localScale().x, 1.0f) << "the book button must not carry the press shrink";
    Run(0.3);  // once the menu has settled, a tap there is the child's own
    TapAt(home);
    EXPECT_EQ(Calls("ShowLllBook"), 1);
}

}  // namespace

namespace {

TEST_F(KidGameWindowTest, StarButtonRatesAsTheMenusDoes) {
    Open(0);
    engine::Node* star = Game()->node()->Find("top/topLeftP/left/btnStar");
    ASSERT_NE(star, nullptr);
    star->SetActive(
        true);  // the template keeps it hidden (the sound button takes its place); wired all the same
    Game()->node()->Find("top/topLeftP/left/btn_se")->SetActive(false);
    Run(0.3);
    GameFacades::parentCtrlOverride = 0;
    Tap(star);
    EXPECT_EQ(Calls("GoToAppStore"), 1);
    EXPECT_EQ(Calls("ShowParentGate"), 0);
    Run(0.3);
    GameFacades::parentCtrlOverride = 1;
    Tap(star);
    EXPECT_EQ(Calls("GoToAppStore"), 1);
    EXPECT_EQ(Calls("ShowParentGate"), 1);
    GameFacades::parentCtrlOverride = -1;
}

}  // namespace
