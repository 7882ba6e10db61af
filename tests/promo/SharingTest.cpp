// Sharing through the share plug-in's contract, the screenshot path's log line, the social manager's
// log lines and the engine ad network's stand-by.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/ProjectEntry.h"
#include "data/AssetsManager.h"
#include "engine/device/AndroidBridge.h"
#include "engine/device/RecordingAndroidBridge.h"
#include "engine/device/ScreenCapture.h"
#include "game/GameSceneFixture.h"
#include "promo/EngineAdsManager.h"
#include "promo/ShareHelper.h"
#include "promo/ShareManager.h"
#include "promo/ShareManagerDriver.h"
#include "promo/SocialManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::JavaCall;
using engine::JavaResult;
using engine::LogType;

// Replaces the Android side with a bridge that records each Java call, so shares can be checked by
// the calls they make. The bridge is owned by AndroidBridge; the raw pointer here is valid until
// TearDown clears it. ShareHelper keeps its activity and plug-in object between shares, so it is
// reset for every test, and in TearDown while the bridge still exists.
class SharingTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        auto b = std::make_unique<engine::RecordingAndroidBridge>();
        bridge = b.get();
        engine::AndroidBridge::SetCurrent(std::move(b));
        ShareHelper::ResetForTests();
    }
    void TearDown() override {
        ShareHelper::ResetForTests();
        engine::AndroidBridge::SetCurrent(nullptr);
        GameSceneFixture::TearDown();
    }
    // The plug-in answers getInstance with an object and notes every text it is asked to share.
    void InstallPlugin() {
        bridge->SetResponder(ShareHelper::kPluginClass, "getInstance", [this](const JavaCall&) {
            return bridge->New("com.zel.mylibrary.MainActivity", {});
        });
        bridge->SetResponder(ShareHelper::kPluginClass, "ShareText", [this](const JavaCall& c) {
            // A call with another number of arguments is not noted, and a first argument that is
            // not a string is noted as "?". Either way the comparison of shared texts fails
            // visibly.
            if (c.args.size() == 2)
                shared.push_back(engine::JavaValueAs<std::string>(c.args[0]).value_or("?"));
            return JavaResult{};
        });
    }
    // Counts by member name alone, whatever the class or the arguments.
    int CallsOf(const std::string& member) const {
        int n = 0;
        for (const JavaCall& c : bridge->Calls()) n += c.member == member;
        return n;
    }

    engine::RecordingAndroidBridge* bridge = nullptr;
    std::vector<std::string> shared;
    testsupport::LogCapture log;
};

TEST_F(SharingTest, TheShareTextIsTitleContentAndLinkOnePerLine) {
    EXPECT_EQ(ShareHelper::ShareText("A", "B", "C"), "A\nB\nC");
    EXPECT_EQ(ShareHelper::ShareText("A", "B", ""), "A\nB\n");  // both line breaks, even without a link
}

TEST_F(SharingTest, TheFirstShareFetchesActivityAndPluginThenOnlyShareTextIsCalled) {
    InstallPlugin();
    ShareHelper::Share("A", "B", "C", "ignored.png");
    // The first share also pays for fetching the activity and the plug-in. Taking the total here
    // lets the second share be held to exactly one more call. The picture name passed as the
    // fourth argument leaves no trace in the shared text.
    const size_t first = bridge->Calls().size();
    ShareHelper::Share("T", "M", "https://x.example", "");
    EXPECT_EQ(shared, (std::vector<std::string>{"A\nB\nC", "T\nM\nhttps://x.example"}));
    EXPECT_EQ(bridge->Calls().size(), first + 1);
    EXPECT_EQ(bridge->Calls().back().member, "ShareText");
    EXPECT_EQ(CallsOf("currentActivity"), 1);
    EXPECT_EQ(CallsOf("getInstance"), 1);
    // The activity goes along as the second argument.
    EXPECT_EQ(engine::JavaValueAs<engine::JavaObjectHandle>(bridge->Calls().back().args[1]),
              ShareHelper::activity.Handle());
}

TEST_F(SharingTest, APluginWithoutAnInstanceIsAskedOnceAndEveryShareSaysSo) {
    // InstallPlugin is left out on purpose. The null answer is remembered like a real one, so the
    // second share logs its error without asking the plug-in again.
    ShareHelper::Share("A", "B", "C", "");  // the recording bridge's plug-in gives null
    ShareHelper::Share("A", "B", "C", "");
    EXPECT_EQ(CallsOf("getInstance"), 1);
    EXPECT_EQ(CallsOf("ShareText"), 0);
    EXPECT_EQ(log.Count(LogType::Error, "shareObj == null"), 2);
}

TEST_F(SharingTest, ABridgeErrorIsLoggedAndDropsTheShare) {
    InstallPlugin();
    // Takes the place of the ShareText answer set by InstallPlugin, so the activity and the
    // plug-in are still found and the failure comes from the share call itself.
    bridge->SetResponder(ShareHelper::kPluginClass, "ShareText",
                         [](const JavaCall&) { return JavaResult::Fail("plug-in crashed"); });
    ShareHelper::Share("A", "B", "C", "");
    EXPECT_EQ(log.Count(LogType::Error, "plug-in crashed"), 1);
}

TEST_F(SharingTest, TheIosPictureShareNeverReachesThePlugin) {
    InstallPlugin();
    // The plug-in is installed, so the empty call list shows that the method stops by itself. The
    // logged text says that there is no method for the Android platform.
    ShareHelper::ShareImgIOS("A", "B", "C", "pic.png");
    EXPECT_TRUE(bridge->Calls().empty());
    EXPECT_EQ(log.Count(LogType::Error, "没有适用于安卓平台的方法"), 1);
}

TEST_F(SharingTest, TheEntrySharesItsStoreLink) {
    InstallPlugin();
    ProjectEntry entry;
    entry.google_appLink = "https://play.example/tinsu";
    entry.Share();
    ASSERT_EQ(shared.size(), 1u);
    // Only the last line is fixed here; the title and content before it are left open. The size
    // check above keeps shared[0] from being read when nothing was shared.
    EXPECT_TRUE(shared[0].ends_with("\nhttps://play.example/tinsu")) << shared[0];
}

TEST_F(SharingTest, ScreenshotAndSocialPathsOnlyLog) {
    ShareManager* sm = ShareManager::inst();
    ASSERT_NE(sm, nullptr);
    std::string told;
    // Only the cancel slot is filled. The success call below finds no slot and must pass quietly,
    // leaving told at the value from the cancel.
    sm->onShareCancel = [&](const std::string& p) { told = p; };
    sm->NativeShare("text", "shot.png");
    sm->OnNativeShareCancel("wechat");
    sm->OnNativeShareSuccess("ignored: no slot");
    EXPECT_EQ(told, "wechat");
    EXPECT_EQ(log.Count(LogType::Info, "NativeShare"), 1);

    SocialManager& social = SocialManager::inst();
    // These handlers are called directly with the results a service would report. Besides writing
    // its log line, the sign-in result is kept in GameCenterState.
    social.HandleAuthenticated(true);
    social.ReportLeaderboard("best", 42);
    social.HandleScoreReported(false);
    social.HandleProgressReported(true);
    EXPECT_TRUE(social.GameCenterState);
    EXPECT_EQ(log.Count(LogType::Info, "初始化GameCenter: success=True"), 1);
    EXPECT_EQ(log.Count(LogType::Info, "发送排行榜:42"), 1);
    EXPECT_EQ(log.Count(LogType::Info, "上传排行榜得分: success=False"), 1);
    EXPECT_EQ(log.Count(LogType::Info, "设置玩家成就: success=True"), 1);
}

// A capture that writes the picture file, as the renderer's does.
struct FileCapture : engine::ScreenCapture {
    // The driver chooses the file name, so this is how the test learns which file to look for.
    std::filesystem::path last;
    bool Capture(const std::filesystem::path& file) override {
        // The stream is a temporary and closes at the end of the statement, so the picture is
        // complete on disk before Capture returns.
        std::ofstream(file) << "picture";
        last = file;
        return true;
    }
};

// The share sheet reads the picture after NativeShare returns: it stays until the share answers.
TEST_F(SharingTest, TheSharedScreenshotStaysUntilTheShareAnswers) {
    auto owned = std::make_unique<FileCapture>();
    // Ownership moves to ScreenCapture on the next line; this pointer stays good until
    // SetCurrent(nullptr) at the end.
    FileCapture* capture = owned.get();
    engine::ScreenCapture::SetCurrent(std::move(owned));
    ShareManagerDriver& driver = ShareManagerDriver::inst();
    driver.Init();
    for (bool success : {true, false}) {
        SCOPED_TRACE(success);
        driver.ShareWithNative();
        // The picture is taken during the frame, not inside ShareWithNative, so last is filled
        // only after this step.
        scene->StepFrame();
        ASSERT_FALSE(capture->last.empty());
        // In the second round last still holds a path from the first, but that file was deleted by
        // the answer. The file's existence therefore proves a new capture.
        EXPECT_TRUE(std::filesystem::exists(capture->last));
        scene->StepFrames(3);
        EXPECT_TRUE(std::filesystem::exists(capture->last));
        // Success and cancel both count as an answer and both must delete the file.
        if (success)
            ShareManager::inst()->OnNativeShareSuccess("wechat");
        else
            ShareManager::inst()->OnNativeShareCancel("wechat");
        EXPECT_FALSE(std::filesystem::exists(capture->last));
    }
    driver.ShareWithNative();  // never answered: the next share takes it over
    scene->StepFrame();
    driver.ShareWithNative();
    scene->StepFrame();
    EXPECT_TRUE(std::filesystem::exists(capture->last));
    ShareManager::inst()->OnNativeShareCancel("wechat");
    EXPECT_FALSE(std::filesystem::exists(capture->last));
    engine::ScreenCapture::SetCurrent(nullptr);
    ShareManagerDriver::ResetInstanceForTests();
}

TEST_F(SharingTest, TheEngineAdNetworkStandsBy) {
    EngineAdsManager* ads = EngineAdsManager::inst();
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(ads->IsReady(EngineAdsManager::ZONE_NORMAL));
    int called = 0;
    auto count = [&] { ++called; };
    // None of the four callbacks may run, not even a failure one: a caller learns nothing from
    // ShowAd here and has to ask IsReady first.
    ads->ShowAd(EngineAdsManager::ZONE_REWARD, count, count, count, count);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(log.Count(LogType::Error, "Failed to show ad. Engine Ads is not supported"), 1);
    scene->TickFrame();
    EXPECT_EQ(log.Count(LogType::Warning, "Engine Ads is not supported under the current build platform."),
              1);
    EXPECT_EQ(ads->iosGameID, "0");  // no "absSetting" packaged: the defaults stay
}

TEST_F(SharingTest, TheEngineAdNetworkReadsTwoIdsFromItsSettingsText) {
    struct Case {
        const char* text;
        const char* ios;
        const char* android;
    };
    // The ids are taken only when the text has a closing bar. "11|22|" splits into three parts,
    // the last one empty, and gives both ids; "11|22" splits into two, and both stay at "0".
    for (Case c : {Case{"11|22|", "11", "22"}, Case{"11|22", "0", "0"}, Case{"", "0", "0"}}) {
        SCOPED_TRACE(c.text);
        testsupport::TempDir bundle;
        std::ofstream(bundle.Path() / "absSetting.txt") << c.text;
        engine::Resources::SetBundleRoot(bundle.Path());
        // The bundle folder changes with every case, so the assets manager is started afresh and
        // cannot answer from the previous folder.
        AssetsManager::ResetInstanceForTests();
        // A local object instead of inst(), so each case starts from the default ids and no result
        // carries over. ReadSettings is called directly, without waiting for a frame.
        EngineAdsManager ads;
        ads.ReadSettings();
        EXPECT_EQ(ads.iosGameID, c.ios);
        EXPECT_EQ(ads.androidGameID, c.android);
    }
    // The last temporary folder is gone by now, so the root is cleared and the assets manager
    // reset before another test looks anything up.
    engine::Resources::SetBundleRoot({});
    AssetsManager::ResetInstanceForTests();
}

}  // namespace
