// The entry: start-up order, the Back key, saving on pause, and clearing stored state.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ProjectEntry.h"
#include "app/TinsuEntry.h"
#include "book/LllBookMgr.h"
#include "core/ThreadAsynManager.h"
#include "data/ErrorCatch.h"
#include "data/LanguageManager.h"
#include "data/MoneyManager.h"
#include "data/ShakeManager.h"
#include "data/SoundManager.h"
#include "engine/assets/Resources.h"
#include "engine/device/Quit.h"
#include "engine/device/RecordingAdsSdk.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/window/MessageBox.h"
#include "ui/window/MessageBoxManager.h"
#include "ui/window/UIManager.h"
#include "ui/window/Window.h"
#include "ui/window/WindowManager.h"

namespace {

// Counts the Back presses that reach this window, so a test can tell which window got the key.
struct BackProbe : Window {
    int backs = 0;
    void DoPauseKey() override { ++backs; }
};

// Starts an entry from a small template in its own scene, with preferences in a temporary folder.
// SetUp resets only the managers named there; a test that uses the book, the language, the error
// catcher or the ads has to put those back itself.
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
        engine::Prefs::Open(dir.Path() / "prefs.json");
    }
    void TearDown() override {
        UIManager::ResetInstanceForTests();
        WindowManager::ResetInstanceForTests();
        engine::Templates::ClearCache();
        engine::Prefs::Instance().DeleteAll();
    }

    // Builds a node "Main" holding one component of the registered type `type`, so the settings
    // arrive the way a template gives them. No parent is passed, and the node ends up under the
    // scene's root, where the start-up order test finds it as the first child.
    ProjectEntry* StartEntry(const char* type = "ProjectEntry") {
        std::string error;
        auto tree =
            engine::Templates::Parse(std::string(R"({ "name": "Main", "components": [ { "type": ")") + type +
                                         R"(", "TargetFrame": 30, "appID": 12, "platform": 3 } ] })",
                                     "entry", &error);
        EXPECT_TRUE(tree) << error;
        return engine::Templates::Instantiate(*tree, nullptr)->GetComponent<ProjectEntry>();
    }

    // Presses and releases Back in two separate frames, so no key is left held for the next call.
    // Each call therefore moves the scene on by two frames, which counts in tests that depend on
    // the settle time.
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

// Notes what start-up has done by the time the game's DoInit runs, last.
struct OrderProbeEntry : ProjectEntry {
    // These start with values the order test does not expect (no names, 0, true, 0), so a DoInit
    // that never ran cannot pass. They are static and can be read without a pointer to the entry.
    static inline std::vector<std::string> rootAtDoInit;
    static inline int targetFrameAtDoInit = 0;
    static inline bool shakeReadAtDoInit = true;
    static inline int32_t moneyAtDoInit = 0;
    void DoInit() override {
        // The list outlives a single entry, so names from an earlier start are dropped first.
        rootAtDoInit.clear();
        engine::Node* root = engine::Scene::Current()->Root();
        for (size_t i = 0; i < root->ChildCount(); ++i) rootAtDoInit.push_back(root->GetChild(i)->name());
        targetFrameAtDoInit = engine::Time::targetFrame();
        shakeReadAtDoInit = ShakeManager::inst().isOpenShake;
        moneyAtDoInit = MoneyManager::inst().GetMoney(MoneyManager::MoneyType::Money1);
    }
};
// The registered name lets StartEntry create this type from a template. Inherit brings in the base
// entry's fields, which the template's TargetFrame of 30 needs to get through.
const bool kProbeRegistered =
    engine::RegisterComponent<OrderProbeEntry>("OrderProbeEntry", [](auto& t) { t.Inherit("ProjectEntry"); });

TEST_F(ProjectEntryTest, StartUpReadsTheEntrySettingsAndMakesTheManagers) {
    ProjectEntry* entry = StartEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(ProjectEntry::GetBaseEntry(), entry);
    EXPECT_EQ(engine::Time::targetFrame(), 30);
    EXPECT_EQ(entry->appID, 12);
    // The template gives the store as a number, and 3 stands for TapTap.
    EXPECT_EQ(entry->platform, ProjectEntry::AndroidPlatform::TapTap);
    EXPECT_NE(scene.Find("ThreadAsynManager"), nullptr);
    EXPECT_NE(scene.Find("SoundManager"), nullptr);
    ASSERT_TRUE(UIManager::inst().root);
    EXPECT_TRUE(WindowManager::inst().parent);  // the window layer exists before any window
}

// The frame rate, the routine host, the UI root, sound, then the stores (shake, money), and the game last.
TEST_F(ProjectEntryTest, StartUpBringsTheManagersUpInItsOrderAndTheGameLast) {
    // Both stores are filled before the entry starts, with values that differ from the defaults:
    // shake off instead of on, and 40 of Money1 instead of 0. DoInit can see them only if the
    // stores were read before it.
    engine::Prefs::Instance().SetInt(ShakeManager::inst().ShakeKey(), 0);
    engine::Prefs::Instance().SetString(MoneyManager::inst().CacheName, "0,40|");
    StartEntry("OrderProbeEntry");
    EXPECT_EQ(OrderProbeEntry::rootAtDoInit,
              (std::vector<std::string>{"Main", "ThreadAsynManager", "UIEngine", "SoundManager"}));
    EXPECT_EQ(OrderProbeEntry::targetFrameAtDoInit, 30);
    EXPECT_FALSE(OrderProbeEntry::shakeReadAtDoInit);
    EXPECT_EQ(OrderProbeEntry::moneyAtDoInit, 40);
}

TEST_F(ProjectEntryTest, BackKeyReachesOnlyTheTopWindow) {
    StartEntry();
    PressBack();  // no window: nothing happens
    engine::Node* layer = WindowManager::inst().parent.Get();
    ASSERT_NE(layer, nullptr);
    auto* below = layer->CreateChild("below")->AddComponent<BackProbe>();
    auto* top = layer->CreateChild("top")->AddComponent<BackProbe>();
    below->Show();
    top->Show();
    PressBack();  // at once after the change: dropped, as a tap would be
    EXPECT_EQ(top->backs, 0);
    scene.StepFrames(8);  // a quarter of a second at 30 frames a second
    PressBack();
    EXPECT_EQ(top->backs, 1);
    EXPECT_EQ(below->backs, 0);
}

TEST_F(ProjectEntryTest, TheErrorCatcherComesUpOnlyInTestBuilds) {
    StartEntry();
    EXPECT_EQ(scene.Find("ErrorCatch"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "log.txt"));

    ErrorCatch::inst()->folder = dir.Path();  // the app's data folder is not set in tests
    std::string error;
    auto tree = engine::Templates::Parse(
        R"({ "name": "Main2", "components": [ { "type": "ProjectEntry", "IsTest": true } ] })", "entry",
        &error);
    ASSERT_TRUE(tree) << error;
    engine::Templates::Instantiate(*tree, nullptr);
    // The echo switch is shared, so it is off just for this one expected error and then on again.
    engine::Log::SetEcho(false);
    engine::Log::Error("caught");
    engine::Log::SetEcho(true);
    scene.StepFrame();
    EXPECT_EQ(testsupport::TempDir::Read(dir.Path() / "log.txt"), "caught\n");
    // The fixture does not reset the catcher, so the test removes it here.
    engine::Node::Destroy(scene.Find("ErrorCatch"));
    scene.EndFrame();
}

TEST_F(ProjectEntryTest, AShowingMessageBoxTakesTheBackKey) {
    StartEntry();
    auto* top = WindowManager::inst().parent->CreateChild("top")->AddComponent<BackProbe>();
    top->Show();
    MessageBox* box =
        MessageBoxManager::inst().ShowMessageBox("Q", std::nullopt, nullptr, std::nullopt, nullptr);
    ASSERT_NE(box, nullptr);
    PressBack();
    EXPECT_EQ(top->backs, 0);
    EXPECT_TRUE(MessageBoxManager::inst().isShowingMsgBox());
    box->Hide();
    // Hide only starts the way out. Thirty frames at 30 a second give the box one second to finish
    // before Back is tried again.
    for (int i = 0; i < 30; ++i) scene.StepFrame();  // played out and back in the pool
    PressBack();
    EXPECT_EQ(top->backs, 1);
}

TEST_F(ProjectEntryTest, BackAtTheMainMenuAsksTheQuitQuestion) {
    StartEntry("TinsuEntry");
    // TinsuEntry brings up a window of its own at start, unlike the plain entry, so no probe
    // window is needed.
    ASSERT_NE(WindowManager::inst().topWindow(), nullptr);
    EXPECT_FALSE(MessageBoxManager::inst().isShowingMsgBox());
    scene.StepFrames(8);  // the menu has just come up: keys settle as taps do
    PressBack();
    EXPECT_TRUE(MessageBoxManager::inst().isShowingMsgBox());
    PressBack();  // answered only with its buttons
    EXPECT_TRUE(MessageBoxManager::inst().isShowingMsgBox());
    // Asking is not quitting: neither press may have requested the quit itself.
    EXPECT_FALSE(engine::Quit::IsQuitRequested());
}

TEST_F(ProjectEntryTest, PausingSavesTheMoneyAndResumingSavesNothing) {
    StartEntry();
    MoneyManager::inst().AddMoney(25, MoneyManager::MoneyType::Money1);
    const auto file = dir.Path() / "prefs.json";
    scene.SendApplicationPause(true);
    ASSERT_TRUE(std::filesystem::exists(file));
    // A second Prefs object loads the file, so the check sees what reached the disk and not what
    // the live instance holds in memory.
    engine::Prefs reread;
    reread.Load(file);
    EXPECT_FALSE(reread.GetString(MoneyManager::inst().CacheName).empty());

    // With the file gone and the money changed again, a save on resuming would show itself by
    // creating the file anew.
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
    entry->ClearCache();
    engine::Prefs reread;
    reread.Load(dir.Path() / "prefs.json");
    // The keys have to be gone from the file and from the live instance. A value left in memory
    // would return to the file with the next save.
    EXPECT_FALSE(reread.HasKey("Tinsu_sound"));
    EXPECT_FALSE(reread.HasKey("LLLBook"));
    EXPECT_FALSE(engine::Prefs::Instance().HasKey("LLLBook"));
}

// What the managers held is not written back: the money and the switches come back as on a fresh install.
TEST_F(ProjectEntryTest, AfterClearCacheTheManagersHoldTheirDefaults) {
    ProjectEntry* entry = StartEntry("TinsuEntry");
    // Moves all three managers away from their defaults and saves them, so that ClearCache has
    // both stored and held values to drop.
    MoneyManager::inst().AddMoney(25, MoneyManager::MoneyType::Money1);
    SoundManager::inst()->IsOpenSe(false);
    ShakeManager::inst().IsOpenShake(false);
    scene.SendApplicationPause(true);
    entry->ClearCache();
    EXPECT_EQ(MoneyManager::inst().GetMoney(MoneyManager::MoneyType::Money1), 0);
    EXPECT_TRUE(SoundManager::inst()->isOpenSe);
    EXPECT_TRUE(ShakeManager::inst().isOpenShake);
    // This second save is the point of the test: a manager still holding the 25 would write it
    // back now.
    scene.SendApplicationPause(true);
    engine::Prefs reread;
    reread.Load(dir.Path() / "prefs.json");
    EXPECT_EQ(reread.GetString(MoneyManager::inst().CacheName).find("25"), std::string::npos);
}

// The picture book and the language choice are read again too: the next unlock stores only itself, and
// the language falls back to the one a fresh install gets.
TEST_F(ProjectEntryTest, AfterClearCacheTheBookAndTheLanguageStartAfresh) {
    ProjectEntry* entry = StartEntry("TinsuEntry");
    // SetUp leaves these two managers alone, so the test resets them here and again at its end.
    LllBookMgr::ResetInstanceForTests();
    LanguageManager::ResetInstanceForTests();
    LllBookMgr& book = LllBookMgr::inst();
    LllBook a, b, c;
    a.id = 4, b.id = 9, c.id = 11;
    book.Init({a, b, c});
    book.UnLock(a);
    book.UnLock(b);
    LanguageManager& texts = LanguageManager::inst();
    texts.UseSystemLanguage = false;
    texts.Init();
    const LanguageType fresh = texts.languageType();
    // Picks a language that surely differs from the starting one: EN if that is JPN, otherwise
    // JPN. Choosing the same language again would be no change to report.
    const LanguageType other = fresh == LanguageType::JPN ? LanguageType::EN : LanguageType::JPN;
    int told = 0;
    // Set after Init, so the count begins with the choice made on the next line.
    texts.OnLanguageChange = [&] { ++told; };
    texts.SetLanguageType(other);

    entry->ClearCache();
    EXPECT_FALSE(book.Owned(a));
    book.UnLock(c);
    // Unlocked ids are stored one after another, each followed by a bar. Had the earlier unlocks
    // of 4 and 9 survived in memory, they would stand in this text beside the 11.
    EXPECT_EQ(engine::Prefs::Instance().GetString(LllBookMgr::cachekey), "11|");
    EXPECT_EQ(texts.languageType(), fresh);
    EXPECT_EQ(told, 2);  // the choice, then the way back
    EXPECT_FALSE(engine::Prefs::Instance().HasKey(LanguageManager::kTypeKey));
    // The language listener refers to the local `told`, so the manager must not keep it beyond
    // this test.
    LllBookMgr::ResetInstanceForTests();
    LanguageManager::ResetInstanceForTests();
}

}  // namespace

namespace {

TEST_F(ProjectEntryTest, TheBackKeyGoesToAFullScreenAdFirst) {
    auto ads = std::make_unique<engine::RecordingAdsSdk>();
    // Ownership moves to AdsSdk on the next line, so this reference is the way to drive the
    // recorder. It must not be used after SetCurrent(nullptr) at the end.
    engine::RecordingAdsSdk& sdk = *ads;
    engine::AdsSdk::SetCurrent(std::move(ads));
    StartEntry();
    auto* top = WindowManager::inst().parent.Get()->CreateChild("top")->AddComponent<BackProbe>();
    top->Show();
    scene.StepFrames(8);  // past the settle time of a window change
    engine::AdPlacementId inter = sdk.RegisterPlacement(engine::AdKind::Interstitial, "Interstitial Ad", "");
    sdk.Load(inter);
    // Waits until the load is done before the ad is shown; the show and the close are waited for
    // in the same way before Back is pressed.
    sdk.WaitIdle();
    sdk.Show(inter);
    sdk.WaitIdle();
    PressBack();
    EXPECT_EQ(top->backs, 0);  // the ad's own screen has the key
    sdk.UserClose(inter);
    sdk.Tick(engine::Time::time());
    sdk.WaitIdle();
    PressBack();
    EXPECT_EQ(top->backs, 1);
    engine::AdsSdk::SetCurrent(nullptr);
}

}  // namespace
