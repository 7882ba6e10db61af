// The entry: start-up order, the Back key, saving on pause, and clearing stored state.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/ProjectEntry.h"
#include "core/ThreadAsynManager.h"
#include "core/TinsuEntry.h"
#include "data/MoneyManager.h"
#include "data/ShakeManager.h"
#include "engine/assets/Resources.h"
#include "engine/device/RecordingAdsSdk.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/window/UIManager.h"
#include "ui/window/Window.h"
#include "ui/window/WindowManager.h"

namespace {

// Builds the entry component from a JSON template in a bare scene and drives it with frames,
// queued key events and pause messages. The results are read from the managers, the preference
// file and probe windows that count the Back presses reaching them. SetUp resets the singletons
// and opens preferences in a temporary folder. A test calls StartEntry before it touches the
// window layer, because start-up is what creates that layer.
struct BackProbe : Window {
    int backs = 0;
    void DoPauseKey() override { ++backs; }
};

class ProjectEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset(true);
        engine::Resources::SetPackagedRoot(std::filesystem::path(TINSU_SOURCE_DIR) / "resources");
        engine::Templates::ClearCache();
        UIManager::ResetInstanceForTests();
        WindowManager::ResetInstanceForTests();
        MoneyManager::ResetInstanceForTests();
        ShakeManager::ResetInstanceForTests();
        engine::Input::Reset();
        // Tests load this same prefs.json into a second Prefs object to see what reached the disk.
        engine::Prefs::Open(dir.Path() / "prefs.json");
    }
    void TearDown() override {
        UIManager::ResetInstanceForTests();
        WindowManager::ResetInstanceForTests();
        engine::Templates::ClearCache();
        engine::Prefs::Instance().DeleteAll();
    }

    // The type name is spliced into the JSON, so the same settings can start ProjectEntry or the
    // derived TinsuEntry. Either one is returned through the base pointer.
    ProjectEntry* StartEntry(const char* type = "ProjectEntry") {
        std::string error;
        auto tree =
            engine::Templates::Parse(std::string(R"({ "name": "Main", "components": [ { "type": ")") + type +
                                         R"(", "TargetFrame": 30, "appID": 12, "platform": 3 } ] })",
                                     "entry", &error);
        EXPECT_TRUE(tree) << error;
        return engine::Templates::Instantiate(*tree, nullptr)->GetComponent<ProjectEntry>();
    }

    // One press takes two frames: BeginFrame makes the queued key-down current and StepFrame lets
    // the game see it, then the release goes the same way. Without the release, a second call
    // would not be a fresh press.
    void PressBack() {
        engine::Input::PushKey(engine::KeyCode::Back, true);
        engine::Input::BeginFrame();
        scene.StepFrame();
        engine::Input::PushKey(engine::KeyCode::Back, false);
        engine::Input::BeginFrame();
        scene.StepFrame();
    }

    testsupport::TempDir dir;
    engine::Scene scene;
};

TEST_F(ProjectEntryTest, StartUpReadsTheSettingsAndBringsUpTheManagersInOrder) {
    ProjectEntry* entry = StartEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(ProjectEntry::GetBaseEntry(), entry);
    EXPECT_EQ(engine::Time::targetFrame(), 30);
    EXPECT_EQ(entry->appID, 12);
    // The template gives the platform as the number 3, which is TapTap in the enum.
    EXPECT_EQ(entry->platform, ProjectEntry::AndroidPlatform::TapTap);
    EXPECT_NE(scene.Find("ThreadAsynManager"), nullptr);
    EXPECT_NE(scene.Find("SoundManager"), nullptr);
    ASSERT_TRUE(UIManager::inst().root);
    EXPECT_TRUE(WindowManager::inst().parent);  // the window layer exists before any window
}

TEST_F(ProjectEntryTest, BackKeyReachesOnlyTheTopWindow) {
    StartEntry();
    PressBack();  // no window: nothing happens
    engine::Node* layer = WindowManager::inst().parent.Get();
    ASSERT_NE(layer, nullptr);
    auto* below = layer->CreateChild("below")->AddComponent<BackProbe>();
    auto* top = layer->CreateChild("top")->AddComponent<BackProbe>();
    // The order of these calls matters: the window shown last is the one that must get the key, so
    // one press gives 1 and 0.
    below->Show();
    top->Show();
    PressBack();
    EXPECT_EQ(top->backs, 1);
    EXPECT_EQ(below->backs, 0);
}

TEST_F(ProjectEntryTest, PausingSavesTheMoneyAndResumingSavesNothing) {
    StartEntry();
    MoneyManager::inst().AddMoney(25, MoneyManager::MoneyType::Money1);
    const auto file = dir.Path() / "prefs.json";
    scene.SendApplicationPause(true);
    ASSERT_TRUE(std::filesystem::exists(file));
    // A separate object loads the file, so the check sees what is on disk and not what the live
    // instance holds in memory.
    engine::Prefs reread;
    reread.Load(file);
    EXPECT_FALSE(reread.GetString(MoneyManager::inst().CacheName).empty());

    // With the file gone, any write would bring it back. The extra 5 leaves unsaved money, so
    // neither AddMoney by itself nor resuming may save.
    std::filesystem::remove(file);
    MoneyManager::inst().AddMoney(5, MoneyManager::MoneyType::Money1);
    scene.SendApplicationPause(false);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ProjectEntryTest, ClearCacheForgetsEveryStoredPreference) {
    ProjectEntry* entry = StartEntry("TinsuEntry");
    EXPECT_EQ(TinsuEntry::inst, entry);
    engine::Prefs::Instance().SetInt("Tinsu_sound", 0);
    engine::Prefs::Instance().SetString("LLLBook", "1|2|");
    // Both the file and the live instance are checked afterwards. Values left in memory could be
    // written out again by a later save.
    entry->ClearCache();
    engine::Prefs reread;
    reread.Load(dir.Path() / "prefs.json");
    EXPECT_FALSE(reread.HasKey("Tinsu_sound"));
    EXPECT_FALSE(reread.HasKey("LLLBook"));
    EXPECT_FALSE(engine::Prefs::Instance().HasKey("LLLBook"));
}

}  // namespace

namespace {

TEST_F(ProjectEntryTest, TheBackKeyGoesToAFullScreenAdFirst) {
    auto ads = std::make_unique<engine::RecordingAdsSdk>();
    // Taken before the move below. Moving a unique_ptr leaves the object in place, so sdk still
    // refers to the one the game uses.
    engine::RecordingAdsSdk& sdk = *ads;
    engine::AdsSdk::SetCurrent(std::move(ads));
    StartEntry();
    auto* top = WindowManager::inst().parent.Get()->CreateChild("top")->AddComponent<BackProbe>();
    top->Show();
    engine::AdPlacementId inter = sdk.RegisterPlacement(engine::AdKind::Interstitial, "Interstitial Ad", "");
    sdk.Load(inter);
    // Waiting after each request makes sure the ad is loaded before it is shown, and on screen
    // before the key is pressed.
    sdk.WaitIdle();
    sdk.Show(inter);
    sdk.WaitIdle();
    PressBack();
    EXPECT_EQ(top->backs, 0);  // the ad's own screen has the key
    sdk.UserClose(inter);
    // The close has to be processed before the next press. The count is then 1 and not 2, so the
    // press made during the ad is not delivered late.
    sdk.Tick(engine::Time::time());
    sdk.WaitIdle();
    PressBack();
    EXPECT_EQ(top->backs, 1);
    engine::AdsSdk::SetCurrent(nullptr);
}

}  // namespace
