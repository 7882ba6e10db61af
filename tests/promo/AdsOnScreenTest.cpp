// The desktop's test ads in the scene, and what the scene dump says of them and of store requests.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ProjectEntry.h"
#include "engine/app/SceneDump.h"
#include "engine/device/AndroidBridge.h"
#include "engine/device/DesktopAdsSdk.h"
#include "engine/device/RecordingAndroidBridge.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "promo/AdsFixture.h"

namespace {

// Runs the desktop ads SDK inside a real scene and judges each placement twice: by its view node
// and by the parsed scene dump. The base fixture first installs a recording SDK, which SetUp
// replaces before the ads part is built. The tests then request ads through AdsWrap or the manager
// and step frames, since loads and outcomes arrive only as the clock advances.
class AdsOnScreenTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        auto s = std::make_unique<engine::DesktopAdsSdk>();
        // The raw pointer is taken before ownership moves, and Frame() ticks the SDK through it,
        // so it must name the SDK that is current.
        sdk = s.get();
        engine::AdsSdk::SetCurrent(std::move(s));
        BuildAds();
        AdsWrap::Init(AdsManager::AdsType::Admob, true, false);
    }
    // Assumes 60 frames a second; the extra frame covers the truncated part, so 0.99 s is 59.4,
    // cut to 59, plus 1 = 60 frames.
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60) + 1); }
    bool ViewShown(const char* placement) {
        engine::Node* view = scene->Find(std::string(placement) + "/view");
        return view && view->activeInHierarchy();
    }
    nlohmann::json Dump() {
        return nlohmann::json::parse(engine::SceneDump::ToJson(*scene, {1920, 1080}, nullptr));
    }
    // An unknown path gives a null value, which equals neither true nor false, so a missing
    // placement fails both kinds of expectation.
    nlohmann::json Placement(const nlohmann::json& dump, const std::string& path) {
        for (const auto& n : dump["nodes"])
            if (n["path"] == path) return n["components"]["AdPlacement"];
        return {};
    }
};

TEST_F(AdsOnScreenTest, TheBannerAndTheInterstitialShowInTheSceneAndInTheDump) {
    AdsWrap::ShowBanner();  // before the helper's first frame, as the menu asks at start-up
    Frame();
    EXPECT_FALSE(ViewShown("Banner Ad"));  // a real network takes a moment
    // The 0.1 s on top of the latency is about six frames, room for the load to be delivered and
    // shown.
    Run(engine::DesktopAdsSdk::kLoadLatency + 0.1);
    EXPECT_TRUE(ViewShown("Banner Ad"));
    EXPECT_FALSE(ViewShown("Interstitial Ad"));
    nlohmann::json dump = Dump();
    EXPECT_EQ(Placement(dump, "Banner Ad")["shown"], true);
    EXPECT_EQ(Placement(dump, "Interstitial Ad")["shown"], false);
    EXPECT_EQ(Placement(dump, "Interstitial Ad")["loaded"], true);  // loaded on the first frame

    // Asked of the manager directly, because AdsWrap::ShowIntersAds counts occasions and shows
    // only on every third.
    AdmobAdsManager::inst().ShowInterstitial();
    Run(engine::DesktopAdsSdk::kLoadLatency + 0.1);
    ASSERT_TRUE(ViewShown("Interstitial Ad"));
    EXPECT_EQ(Placement(Dump(), "Interstitial Ad")["shown"], true);

    // Its close button takes it away; the next one loads for the next occasion.
    engine::Node* close = scene->Find("Interstitial Ad/view/panel/close");
    ASSERT_NE(close, nullptr);
    close->GetComponent<engine::Button>()->Press();
    Frames(2);
    EXPECT_FALSE(ViewShown("Interstitial Ad"));
    Run(engine::DesktopAdsSdk::kLoadLatency + 0.1);
    EXPECT_EQ(Placement(Dump(), "Interstitial Ad")["loaded"], true);

    // The Back key closes a full-screen ad too.
    AdmobAdsManager::inst().ShowInterstitial();
    Run(engine::DesktopAdsSdk::kLoadLatency + 0.1);
    ASSERT_TRUE(ViewShown("Interstitial Ad"));
    engine::Input::PushKey(engine::KeyCode::Back, true);
    engine::Input::BeginFrame();
    Frames(2);
    // The release is pushed too, so that Back does not stay held in the static input state for
    // whatever runs next.
    engine::Input::PushKey(engine::KeyCode::Back, false);
    engine::Input::BeginFrame();
    EXPECT_FALSE(ViewShown("Interstitial Ad"));

    AdsWrap::HideBanner();
    Frame();
    EXPECT_FALSE(ViewShown("Banner Ad"));
}

// A phone held upright, or a tall desktop window: every part of each test ad stays on the screen.
TEST_F(AdsOnScreenTest, EachAdFitsATallScreen) {
    engine::UiSystem& ui = engine::UiSystem::Get();
    for (engine::Vec2 screen :
         {engine::Vec2{720, 1280}, engine::Vec2{1080, 2340}, engine::Vec2{1920, 1080}}) {
        ui.SetScreenSize(screen);
        for (const char* placement : {"Banner Ad", "Interstitial Ad", "Rewarded Ad"}) {
            engine::Node* view = scene->Find(std::string(placement) + "/view");
            ASSERT_NE(view, nullptr) << placement;
            // Activated by hand, without the SDK: only the layout is measured here.
            view->SetActive(true);
            ui.Layout(*scene);
            std::vector<engine::Node*> nodes{view};
            // The list grows while it is walked, hence the index instead of iterators. Children
            // are added before the skip below, so a node without a rect still has its descendants
            // checked.
            for (size_t i = 0; i < nodes.size(); ++i) {
                engine::Node* n = nodes[i];
                for (size_t k = 0; k < n->ChildCount(); ++k) nodes.push_back(n->GetChild(k));
                if (!n->HasRect() || !n->activeInHierarchy()) continue;
                engine::Rect b = ui.DesignBounds(*n);
                engine::Vec2 lo = ui.DesignToScreen({b.x, b.y}),
                             hi = ui.DesignToScreen({b.x + b.w, b.y + b.h});
                // Compared in screen pixels with one pixel of tolerance for rounding: on a 720
                // wide screen a right edge at 721 passes and one at 722 fails.
                EXPECT_TRUE(lo.x >= -1 && lo.y >= -1 && hi.x <= screen.x + 1 && hi.y <= screen.y + 1)
                    << placement << ": " << n->name() << " at " << lo.x << "," << lo.y << " - " << hi.x << ","
                    << hi.y << " on a " << screen.x << " x " << screen.y << " screen";
            }
            view->SetActive(false);
        }
    }
}

TEST_F(AdsOnScreenTest, TheDumpListsTheStartedIntents) {
    auto b = std::make_unique<engine::RecordingAndroidBridge>();
    engine::AndroidBridge::SetCurrent(std::move(b));
    ProjectEntry::RateToOther("com.tinsu.memory", "com.xiaomi.market");
    nlohmann::json intents = Dump()["intents"];
    // Dropped after the dump has read the intents but before the ASSERT, which returns at once on
    // failure and would leave this bridge installed.
    engine::AndroidBridge::SetCurrent(nullptr);
    ASSERT_EQ(intents.size(), 1u);
    EXPECT_EQ(intents[0]["action"], "android.intent.action.VIEW");
    EXPECT_EQ(intents[0]["data"], "market://details?id=com.tinsu.memory");
    EXPECT_EQ(intents[0]["package"], "com.xiaomi.market");
}

}  // namespace
