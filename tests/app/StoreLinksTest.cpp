// The rating link per store: the Android request each store's route makes, through the bridge stand-in.
#include <gtest/gtest.h>

#include "app/ProjectEntry.h"
#include "data/AppInfo.h"
#include "engine/device/AndroidBridge.h"
#include "engine/device/RecordingAndroidBridge.h"
#include "promo/StoreLinks.h"
#include "support/LogCapture.h"

namespace {

using Platform = ProjectEntry::AndroidPlatform;
using Started = engine::RecordingAndroidBridge::StartedIntent;

// Calls the entry's store routines against a recording bridge and reads back which activities they
// asked Android to start. The entry is a plain member, not built from a template, so SetUp fills
// in the fields the links need.
class StoreLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto b = std::make_unique<engine::RecordingAndroidBridge>();
        // Ownership passes to AndroidBridge on the next line; this pointer stays usable until
        // TearDown replaces the bridge.
        bridge = b.get();
        engine::AndroidBridge::SetCurrent(std::move(b));
        entry.google_appLink = "https://play.google.com/store/apps/details?id=com.tinsu.memory";
        entry.tapTapId = 12345;
    }
    void TearDown() override { engine::AndroidBridge::SetCurrent(nullptr); }

    // Clears the record first, so the result holds only this call's requests. An empty result
    // means that no activity was started.
    std::vector<Started> RateIn(Platform store) {
        bridge->ClearCalls();
        entry.platform = store;
        entry.GoToAppStore();
        return bridge->StartedActivities();
    }

    engine::RecordingAndroidBridge* bridge = nullptr;
    ProjectEntry entry;
    // Captures from before SetUp on, so its counts cover the whole test; clearing the bridge's
    // calls does not reset them.
    testsupport::LogCapture log;
};

TEST_F(StoreLinksTest, EachStoreGetsItsOwnRequest) {
    const std::string pkg = AppInfo::PackageName();
    const std::string view(engine::RecordingAndroidBridge::kActionView);
    struct Case {
        Platform store;
        std::string data;
        std::string package;  // the store app the request is restricted to
    };
    // Five stores take a market link restricted to their own app. Google, TapTap and Samsung take
    // a full link with no package set.
    const Case cases[] = {
        {Platform::Google, "https://play.google.com/store/apps/details?id=com.tinsu.memory", ""},
        {Platform::HuaWei, "market://details?id=" + pkg, "com.huawei.appmarket"},
        {Platform::Vivo, "market://details?id=" + pkg, "com.bbk.appstore"},
        {Platform::TapTap, "taptap://taptap.com/app?app_id=12345&source=outer|update", ""},
        {Platform::C360, "market://details?id=" + pkg, "com.qihoo.appstore"},
        {Platform::XiaoMi, "market://details?id=" + pkg, "com.xiaomi.market"},
        {Platform::SamSung, "https://www.samsungapps.com/appquery/appDetail.as?appId=" + pkg, ""},
        {Platform::MeiZu, "market://details?id=" + pkg, "com.meizu.mstore"},
    };
    for (const Case& c : cases) {
        // All cases share the lines below, so the store's number is added to any failure message.
        SCOPED_TRACE(static_cast<int>(c.store));
        std::vector<Started> started = RateIn(c.store);
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].action, view);
        EXPECT_EQ(started[0].data, c.data);
        EXPECT_EQ(started[0].package, c.package);
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(StoreLinksTest, AStoreNumberOutsideTheTableDoesNothing) {
    // Eight stores numbered from 0 end at 7, so 8 and -1 lie just outside either end.
    EXPECT_TRUE(RateIn(static_cast<Platform>(8)).empty());
    EXPECT_TRUE(RateIn(static_cast<Platform>(-1)).empty());
    EXPECT_TRUE(bridge->Calls().empty());
}

TEST_F(StoreLinksTest, AnEmptyGoogleLinkIsStillAskedFor) {
    entry.google_appLink.clear();
    std::vector<Started> started = RateIn(Platform::Google);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].data, "");
}

TEST_F(StoreLinksTest, TheHostsAreSettings) {
    // The hosts are static and shared with the other tests, so they are kept here and put back at
    // the end.
    const std::string taptap = StoreLinks::tapTapHost, samsung = StoreLinks::samsungHost;
    StoreLinks::tapTapHost = "tap.example";
    StoreLinks::samsungHost = "galaxy.example";
    EXPECT_EQ(RateIn(Platform::TapTap).at(0).data,
              "taptap://tap.example/app?app_id=12345&source=outer|update");
    EXPECT_TRUE(RateIn(Platform::SamSung).at(0).data.starts_with("https://galaxy.example/appquery/"));
    StoreLinks::tapTapHost = taptap;
    StoreLinks::samsungHost = samsung;
}

// The same routines open other apps' pages with package names from the downloaded catalogue: a text
// that is not a package name never becomes part of a link.
TEST_F(StoreLinksTest, OnlyPackageNamesBecomeStoreLinks) {
    // The texts cover an empty name, a single part, empty parts between, before and after dots, a
    // leading digit, and characters such as & and / that have a meaning inside a link.
    for (const char* bad : {"", "com", "com.x&referrer=evil", "com..x", ".com.x", "com.x.", "1com.x",
                            "com.x/../y", "com.x y"}) {
        SCOPED_TRACE(bad);
        bridge->ClearCalls();
        ProjectEntry::RateToOther(bad, "com.huawei.appmarket");
        ProjectEntry::RateToSamsung(bad);
        EXPECT_TRUE(bridge->Calls().empty());
    }
    // Nine texts, each refused by two routines, give 9 * 2 = 18 errors.
    EXPECT_EQ(log.Count(engine::LogType::Error, "not a package name"), 18);
    // An underscore is accepted, and so is a digit after a part's first letter. The last pass
    // cleared the record, so exactly one request is expected.
    ProjectEntry::RateToOther("com.other_app.v2", "com.xiaomi.market");
    ASSERT_EQ(bridge->StartedActivities().size(), 1u);
    EXPECT_EQ(bridge->StartedActivities()[0].data, "market://details?id=com.other_app.v2");
}

// A link handed on is a web link or the TapTap link; a file or script link never reaches the bridge.
TEST_F(StoreLinksTest, OnlyWebAndTapTapLinksAreHandedOn) {
    for (const char* bad : {"file:///data/data/com.tinsu.memory/prefs.json", "javascript:alert(1)", "",
                            "intent://x#Intent;end", "taptap://other.example/app?app_id=1"}) {
        SCOPED_TRACE(bad);
        ProjectEntry::RateToOtherURL(bad);
    }
    EXPECT_TRUE(bridge->Calls().empty());
    // One error for each of the five texts. The last one has the TapTap scheme but another host,
    // which shows that the scheme alone is not enough.
    EXPECT_EQ(log.Count(engine::LogType::Error, "is not a web link"), 5);
    ProjectEntry::RateToOtherURL("https://example.com/app");
    ProjectEntry::RateToOtherURL(StoreLinks::TapTapLink(7));
    ASSERT_EQ(bridge->StartedActivities().size(), 2u);
    EXPECT_EQ(bridge->StartedActivities()[1].data, "taptap://taptap.com/app?app_id=7&source=outer|update");
}

TEST_F(StoreLinksTest, AFailingBridgeCallIsLoggedAndEndsTheRequest) {
    // Makes parsing the link fail, a step needed before an activity can start. Exactly one error
    // shows that the request stops there and does not go on with the failed result.
    bridge->SetResponder("android.net.Uri", "parse",
                         [](const engine::JavaCall&) { return engine::JavaResult::Fail("no Uri here"); });
    EXPECT_TRUE(RateIn(Platform::HuaWei).empty());
    EXPECT_EQ(log.Count(engine::LogType::Error, "no Uri here"), 1);
}

}  // namespace
