// The more-games button on both headers and the window it opens, from the real templates.
#include "engine/net/HttpClient.h"
#include "game/GameWindowFixture.h"
#include "promo/InterpolateNewComponent.h"
#include "promo/MoreGameBtn.h"
#include "promo/MoreGameItem.h"
#include "promo/MoreGameWindow.h"
#include "promo/NetParamsExtends.h"

namespace {

using Record = InterpolateNewMgr::Record;

// Weight, group and filter stay at their defaults: these records go straight into appList and are
// not arranged again.
Record App(int id, std::vector<int32_t> pos) {
    Record r;
    r.id = id;
    r.en = "App " + std::to_string(id);
    r.pos.listInt = std::move(pos);
    return r;
}

// Drives the real menu and windows with hand-set switches and records instead of downloads. Both
// managers are reset before the base fixture starts, so the menu button begins without switches.
// On the way out the windows go first, then any icon requests still running, and the managers
// last.
class MoreGameWindowTest : public GameWindowFixture {
protected:
    void SetUp() override {
        NetParamsExtends::ResetInstanceForTests();
        InterpolateNewMgr::ResetInstanceForTests();
        InterpolateNewMgr::inst().serverUrl = "http://127.0.0.1:9/";  // icons fail: nothing listens there
        GameWindowFixture::SetUp();
    }
    void TearDown() override {
        GameWindowFixture::TearDown();
        engine::HttpClient::Get().CancelAll();
        NetParamsExtends::ResetInstanceForTests();
        InterpolateNewMgr::ResetInstanceForTests();
    }
    // Stands in for a finished download: it replaces the switch table, then makes the existing
    // buttons read it again. Switches not named here keep the defaults of NetParams.
    void Switches(int selfAd, int parentCtrl) {
        NetParams p;
        p.isShowSelfAd = selfAd;
        p.isParentCtrl = parentCtrl;
        NetParamsExtends::inst().data = p;
        GameFacades::MoreGameResetSystemState();
    }
    engine::Node* MenuButton() { return menu->node()->Find("top/topLeftP/left/btnMoreGame"); }
    MoreGameWindow* Window() { return MoreGameWindow::inst(); }
    bool Open() { return Window()->isShowing; }
};

TEST_F(MoreGameWindowTest, ButtonShowsOnlyForSelfAdsOne) {
    EXPECT_FALSE(MenuButton()->activeSelf()) << "hidden until the switches arrive";
    // Exactly 1 shows the button; 2 hides it just as 0 does. The list ends on 1 because the game
    // window opened below must find the switch on when its button is made.
    for (auto [selfAd, shown] : {std::pair{1, true}, {2, false}, {0, false}, {1, true}}) {
        Switches(selfAd, 0);
        EXPECT_EQ(MenuButton()->activeSelf(), shown) << selfAd;
    }
    Run(1.0);
    Tap(menu->node()->Find("games/btnAnimal/btnAnimal"));
    engine::Node* gameButton = Game()->node()->Find("top/topLeftP/left/btnMoreGame");
    EXPECT_TRUE(gameButton->activeSelf()) << "the game window's button reads the switches when it is made";
    Switches(2, 0);
    EXPECT_FALSE(gameButton->activeSelf());
}

TEST_F(MoreGameWindowTest, ParentGateWhenTheSwitchAsks) {
    Run(1.0);
    Switches(1, 0);
    Tap(MenuButton());
    EXPECT_TRUE(Open());
    EXPECT_EQ(Calls("ShowParentGate"), 0);
    EXPECT_GE(Calls("HideBanner"), 1);
    Window()->Hide();
    // Lets the window change settle, otherwise the next tap would be dropped and the gate would
    // never be asked.
    Run(0.3);
    Switches(1, 1);
    // The first opening has already hidden the banner, so the count is taken just before the tap
    // and must grow by exactly one.
    const int hides = Calls("HideBanner");
    Tap(MenuButton());
    EXPECT_FALSE(Open()) << "the gate drops the action until it is answered";
    EXPECT_EQ(Calls("ShowParentGate"), 1);
    EXPECT_EQ(Calls("HideBanner"), hides + 1) << "the banner goes even when the gate is then cancelled";
}

TEST_F(MoreGameWindowTest, CustomActionReplacesTheWindow) {
    Run(1.0);
    Switches(1, 1);
    // The parent switch is on, yet no gate appears: DoClickBtn runs first, then OnCustomClickBtn
    // takes the place of both the gate and the window.
    MoreGameBtn* button = MenuButton()->GetComponent<MoreGameBtn>();
    std::vector<std::string> order;
    button->DoClickBtn = [&] { order.push_back("pre"); };
    button->OnCustomClickBtn = [&] { order.push_back("custom"); };
    Tap(MenuButton());
    EXPECT_EQ(order, (std::vector<std::string>{"pre", "custom"}));
    EXPECT_FALSE(Open());
    EXPECT_EQ(Calls("ShowParentGate"), 0);
}

TEST_F(MoreGameWindowTest, ListsTheMainPageAppsOrSaysThereAreNone) {
    // The reset in SetUp left appList empty, so this first showing has to give the noApps notice.
    Window()->Show();
    Frames(2);
    engine::Node* noApps = Window()->node()->Find("noApps");
    EXPECT_TRUE(noApps->activeSelf());
    Window()->Hide();

    // Position 2 is the main page, so 11 and 13 qualify and 12 does not. The records change while
    // the window is hidden, and the next Show has to read them anew and take the notice away
    // again.
    InterpolateNewMgr::inst().appList = {App(11, {2}), App(12, {1}), App(13, {1, 2})};
    Window()->Show();
    Frames(2);
    EXPECT_FALSE(noApps->activeSelf());
    ListView* list = Window()->node()->Find("sv")->GetComponent<ListView>();
    ASSERT_EQ(list->Count(), 2);
    std::vector<int> ids;
    for (int i = 0; i < list->Count(); ++i) {
        MoreGameItem* item = list->GetItem<MoreGameItem>(i);
        // The asserts stop the test before a missing item, component or record is dereferenced.
        ASSERT_TRUE(item && item->interCom);
        ASSERT_TRUE(item->interCom->data);
        ids.push_back(item->interCom->data->id);
        EXPECT_TRUE(item->node()->activeInHierarchy());
    }
    EXPECT_EQ(ids, (std::vector<int>{11, 13}));
}

TEST_F(MoreGameWindowTest, CloseButtonAndBackKeyClose) {
    Window()->Show();
    Run(0.3);  // taps right after a window change are dropped
    Tap(Window()->node()->Find("top/btnCloseR"));
    EXPECT_FALSE(Open());
    EXPECT_TRUE(menu->isTop());
    Window()->Show();
    Frames(2);
    // Calls the key handler directly instead of tapping, so the wait needed for the close button
    // is replaced by two frames.
    Window()->DoPauseKey();
    EXPECT_FALSE(Open());
    EXPECT_TRUE(menu->isTop());
}

}  // namespace
