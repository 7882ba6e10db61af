// The entry's network start-up: the switches and the catalogue are fetched for the entry's app and store,
// and the on-web-back handler refreshes the menu whatever the outcome.
#include <gtest/gtest.h>

#include "app/TinsuEntry.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiSystem.h"
#include "game/GameFacades.h"
#include "game/KidMainWindow.h"
#include "promo/InterpolateNewMgr.h"
#include "promo/InterpolateNewWrap.h"
#include "promo/NetParamsExtends.h"
#include "promo/PromoNetFixture.h"
#include "support/LogCapture.h"
#include "ui/window/UIManager.h"
#include "ui/window/WindowManager.h"

namespace {

// Starts a TinsuEntry component from a small template and checks what its two fetches leave behind
// in the managers and on the menu. SetUp resets the shared singletons and hooks GameFacades, so
// that facade calls are noted by name in calls. A test puts the tables into files, or picks an
// address where nothing listens, then calls Start, and waits on Settle before it looks at the
// outcome.
class TinsuEntryNetTest : public PromoNetFixture {
protected:
    void SetUp() override {
        PromoNetFixture::SetUp();
        UIManager::ResetInstanceForTests();
        WindowManager::ResetInstanceForTests();
        NetParamsExtends::ResetInstanceForTests();
        InterpolateNewMgr::ResetInstanceForTests();
        InterpolateNewWrap::ResetInstanceForTests();
        engine::Input::Reset();
        engine::UiSystem::Get().SetRenderer(nullptr);
        engine::UiSystem::Get().SetScreenSize({1920, 1080});
        // The handler captures this, so TearDown clears it before the fixture goes; a later facade
        // call would otherwise write into a destroyed vector.
        GameFacades::OnCall = [this](std::string_view name) { calls.emplace_back(name); };
    }
    void TearDown() override {
        GameFacades::OnCall = nullptr;
        engine::HttpClient::Get().CancelAll();
        scene.reset();
        UIManager::ResetInstanceForTests();
        WindowManager::ResetInstanceForTests();
        NetParamsExtends::ResetInstanceForTests();
        InterpolateNewMgr::ResetInstanceForTests();
        InterpolateNewWrap::ResetInstanceForTests();
        engine::Prefs::Instance().DeleteAll();
        PromoNetFixture::TearDown();
    }
    // Both addresses have to be set before Instantiate, which creates the component that begins
    // the fetches. A failed ASSERT in here leaves only Start, and the calling test would carry on.
    void Start(const std::string& url) {
        NetParamsExtends::inst().serverUrl = url;
        InterpolateNewWrap::inst().serverUrl = url;
        std::string error;
        auto tree = engine::Templates::Parse(
            R"({ "name": "Main", "components": [ { "type": "TinsuEntry", "appID": 12, "platform": 3 } ] })",
            "entry", &error);
        ASSERT_TRUE(tree) << error;
        engine::Templates::Instantiate(*tree, nullptr);
    }
    int Calls(const std::string& name) const { return int(std::count(calls.begin(), calls.end(), name)); }
    engine::Node* MoreButton() {
        return KidMainWindow::inst()->node()->Find("top/topLeftP/left/btnMoreGame");
    }

    std::vector<std::string> calls;
};

TEST_F(TinsuEntryNetTest, SwitchesArriveAndTheMenuRefreshes) {
    files["table/Android/TapTap/NetParams.txt"] = R"({"list":[{"id":12,"isShowBanner":1,"isShowSelfAd":1}]})";
    // The inner lists are JSON text inside JSON strings, hence the escaped quotes. Two rows are
    // served and one entry is expected in appList.
    files["table/Android/TapTap/InterpolateNew.txt"] =
        R"({"list":[{"id":3,"pos":"{\"listInt\":[2]}"},{"id":4,"filterApp":"{\"listInt\":[12]}"}]})";
    Start(server.Url());
    // Nothing has been answered before Settle, so these two checks pin the state that the replies
    // then change.
    EXPECT_FALSE(MoreButton()->activeSelf());
    EXPECT_EQ(Calls("MoreGameResetSystemState"), 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Calls("MoreGameResetSystemState"), 1);
    EXPECT_TRUE(MoreButton()->activeSelf());
    EXPECT_EQ(InterpolateNewMgr::inst().appList.size(), 1u);
    EXPECT_EQ(InterpolateNewMgr::inst().appId, 12);
}

TEST_F(TinsuEntryNetTest, NoServerGivesTheOfflineDefaultsAndStillRefreshes) {
    testsupport::LogCapture log;
    // A closed port refuses the connection straight away, so the failure path runs without waiting
    // for a time-out.
    Start("http://127.0.0.1:" + std::to_string(testsupport::LocalServer::ClosedPort()) + "/");
    ASSERT_TRUE(Settle());
    EXPECT_LT(engine::Time::frameCount(), 20) << "the defaults come at once, not after a time-out";
    EXPECT_EQ(Calls("MoreGameResetSystemState"), 1);
    EXPECT_FALSE(MoreButton()->activeSelf());
    ASSERT_TRUE(NetParamsExtends::inst().data);
    // No table was served, so this 1 can only come from the built-in defaults.
    EXPECT_EQ(NetParamsExtends::inst().data->isShowBanner, 1);
    EXPECT_TRUE(InterpolateNewMgr::inst().appList.empty());
}

}  // namespace
