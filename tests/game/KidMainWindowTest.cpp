// The main menu: categories, header buttons, the Back key and the banner.
#include <set>

#include "game/GameWindowFixture.h"
#include "ui/widgets/SeBtn.h"

namespace {

// Drives the main menu with taps through the real input path and checks which window opens, which
// facade calls are made and how the category buttons pop in. The base fixture has already shown
// the menu and run two frames, so each test starts with the pop-in under way and one ShowBanner in
// `calls`. Tests that tap let the menu run for a second or more first. Counts in `calls` add up
// over a test, so a later check includes the earlier taps.
class KidMainWindowTest : public GameWindowFixture {
protected:
    engine::Node* Find(const char* path) { return menu->node()->Find(path); }
};

TEST_F(KidMainWindowTest, EachCategoryButtonOpensItsPicturesAtLevelZero) {
    Run(1.5);  // the buttons pop in
    struct Case {
        const char* button;
        const char* folder;
    } cases[] = {{"games/btnAnimal/btnAnimal", "animal"},
                 {"games/btnShape/btnShape", "shape"},
                 {"games/btnTraffic/btnTraffic", "traffic"},
                 {"games/btnFood/btnFood", "food"}};
    for (const Case& c : cases) {
        Tap(Find(c.button));
        ASSERT_TRUE(Game()->isShowing) << c.button;
        EXPECT_EQ(Game()->path, c.folder);
        EXPECT_EQ(Game()->lvl, 0);
        EXPECT_EQ(CardCount(), 6);
        const float picScale = Card(0)->BeselectedTexture->node()->localScale().x;
        // The shape pictures are shown at 0.8 of their size, those of the other three categories
        // at full size.
        EXPECT_FLOAT_EQ(picScale, std::string(c.folder) == "shape" ? 0.8f : 1.f);
        Game()->UpLvl();
        Game()->UpLvl();  // level 1 before leaving: the next category starts at 0 again
        Game()->Hide();
        // The menu is back on top and needs time to settle before the next category is tapped.
        Run(1.5);
    }
}

TEST_F(KidMainWindowTest, StarButtonRatesAtOnceOrBehindTheParentGate) {
    Run(1.0);
    // 0 sends the tap straight to the store, 1 puts the parent gate in front. After the second tap
    // the store count must still be 1. TearDown sets the override back to -1.
    GameFacades::parentCtrlOverride = 0;
    Tap(Find("top/topLeftP/left/btnStar"));
    EXPECT_EQ(Calls("GoToAppStore"), 1);
    EXPECT_EQ(Calls("ShowParentGate"), 0);
    Run(0.3);
    GameFacades::parentCtrlOverride = 1;
    Tap(Find("top/topLeftP/left/btnStar"));
    EXPECT_EQ(Calls("GoToAppStore"), 1);
    EXPECT_EQ(Calls("ShowParentGate"), 1);
}

TEST_F(KidMainWindowTest, BannerFollowsTheMenuBeingOnTop) {
    EXPECT_EQ(Calls("ShowBanner"), 1);  // shown at start-up
    Run(1.0);
    Tap(Find("top/right/btn_tujian"));
    // Checks the latest call, not a count: hiding the banner has to be the last thing that opening
    // the book does.
    EXPECT_EQ(calls.back(), "HideBanner");
    Tap(Find("games/btnFood/btnFood"));
    EXPECT_EQ(Calls("ShowBanner"), 1);  // playing makes no ad call
    Game()->Hide();
    EXPECT_EQ(Calls("ShowBanner"), 2);
    // With the menu on top this shows the banner again, taking the count from 2 to 3; once the
    // game window is shown, the same call must leave it at 3.
    menu->ResetSystemStatus();
    EXPECT_EQ(Calls("ShowBanner"), 3);
    Game()->Show();
    menu->ResetSystemStatus();  // not on top: no banner
    EXPECT_EQ(Calls("ShowBanner"), 3);
}

// The fixture opens the menu as the game starts: its categories pop in from nothing.
TEST_F(KidMainWindowTest, CategoriesPopInWhenTheMenuOpens) {
    const char* buttons[] = {"games/btnAnimal", "games/btnShape", "games/btnTraffic", "games/btnFood"};
    int small = 0;
    for (const char* b : buttons) small += Find(b)->localScale().x < 0.5f ? 1 : 0;
    // The fixture's two frames may have let one button start growing, so three of the four are
    // enough.
    EXPECT_GE(small, 3);
    Run(1.5);
    for (const char* b : buttons) EXPECT_FLOAT_EQ(Find(b)->localScale().x, 1.f);
}

TEST_F(KidMainWindowTest, ButtonsPopInOneAfterAnotherInRandomOrder) {
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 6; ++i) {
        menu->PlayAni();
        orders.insert(menu->gameTwG->nums);
        // Read before any frame has run: PlayAni itself must shrink the buttons, or they would
        // flash at full size.
        EXPECT_FLOAT_EQ(Find("games/btnShape")->localScale().x, 0.f);
        // Long enough for the first button to appear, too short for the second.
        Run(0.16);
        int shown = 0;
        for (const char* b : {"games/btnAnimal", "games/btnShape", "games/btnTraffic", "games/btnFood"})
            shown += Find(b)->localScale().x > 0 ? 1 : 0;
        EXPECT_EQ(shown, 1);
        Run(1.2);
        for (const char* b : {"games/btnAnimal", "games/btnShape", "games/btnTraffic", "games/btnFood"})
            EXPECT_FLOAT_EQ(Find(b)->localScale().x, 1.f);
    }
    // The set drops repeats, so this asks for at least two different orders in six plays. The
    // fixture's fixed seed makes the outcome repeatable.
    EXPECT_GT(orders.size(), 1u);
}

}  // namespace

namespace {

class KidMainWindowEarlyReadTest : public GameWindowFixture {};

TEST_F(KidMainWindowEarlyReadTest, WindowsReadBeforeTheyAreShownDoNotCoverTheMenu) {
    // Asking for a window's instance before it is shown must leave its node inactive; an active
    // one could lie over the menu and take the tap below.
    EXPECT_FALSE(PassWindow::inst()->node()->activeInHierarchy());
    EXPECT_FALSE(KidGameWindow::inst()->node()->activeInHierarchy());
    Run(1.5);
    Tap(menu->node()->Find("games/btnAnimal/btnAnimal"));
    EXPECT_TRUE(Game()->isShowing);
}

}  // namespace

namespace {

TEST_F(KidMainWindowTest, SoundMarkFollowsASwitchFlippedOnTheGameScreen) {
    Run(1.5);
    Tap(Find("games/btnAnimal/btnAnimal"));
    ASSERT_TRUE(Game()->isShowing);
    Run(0.3);
    // Prefs were cleared in SetUp, so sound effects start on and this one tap turns them off.
    Tap(Game()->node()->Find("top/topLeftP/left/btn_se"));
    ASSERT_FALSE(SoundManager::inst()->isOpenSe);
    Game()->Hide();
    Frames(2);
    auto* seBtn = Find("top/topLeftP/left/btn_se")->GetComponent<SeBtn>();
    // A missing SeBtn becomes a null mark, which fails the assertion below instead of crashing.
    engine::Node* mark = seBtn ? seBtn->noSe.Get() : nullptr;
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->activeSelf()) << "the menu must show sound as off";
}

}  // namespace
