/*
 * Brings the shared managers up, routes the Back key, saves on pause and quit, and opens the store
 * page for the configured platform. Awake runs once per entry and ends in the derived entry's
 * DoInit, while Save calls DoSave between the money and the preferences. The static baseEntry ties
 * the quit handler to the live entry. Store requests pick their target here and leave the opening
 * to UrlOpener or StoreLinks.
 */
#include "app/ProjectEntry.h"

#include "book/LllBookMgr.h"
#include "core/ThreadAsynManager.h"
#include "data/AppInfo.h"
#include "data/ErrorCatch.h"
#include "data/LanguageManager.h"
#include "data/MoneyManager.h"
#include "data/ShakeManager.h"
#include "data/SoundManager.h"
#include "engine/device/AdsSdk.h"
#include "engine/device/UrlOpener.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "promo/ShareHelper.h"
#include "promo/StoreLinks.h"
#include "ui/window/ExitLogic.h"
#include "ui/window/MessageBoxManager.h"
#include "ui/window/UIManager.h"
#include "ui/window/Window.h"
#include "ui/window/WindowManager.h"

namespace {
// Runs during static initialisation. Derived entries take over these fields with
// Inherit("ProjectEntry").
const bool kRegistered = engine::RegisterComponent<ProjectEntry>("ProjectEntry", [](auto& t) {
    t.Field("TargetFrame", &ProjectEntry::TargetFrame);
    t.Field("apple_appLink", &ProjectEntry::apple_appLink);
    t.Field("google_appLink", &ProjectEntry::google_appLink);
    t.Field("IsTest", &ProjectEntry::IsTest);
    t.Field("isEditorPlayBanner", &ProjectEntry::isEditorPlayBanner);
    t.Field("platform", &ProjectEntry::platform);
    t.Field("tapTapId", &ProjectEntry::tapTapId);
    t.Field("appID", &ProjectEntry::appID);
});
}  // namespace

// baseEntry is set before anything else and DoInit comes last, so a derived entry can use every
// manager initialised here.
void ProjectEntry::Awake() {
    baseEntry = this;
    engine::Time::SetTargetFrame(TargetFrame);
    ThreadAsynManager::inst()->Init();
    UIManager::inst().Init();
    SoundManager::inst()->Init(false);
    ShakeManager::inst().Init();
    MoneyManager::inst().Init();
    LanguageManager::inst().Init();
    if (IsTest)
        if (ErrorCatch* catcher = ErrorCatch::inst()) catcher->Init();
    // The handler looks baseEntry up when the app quits instead of capturing this, so after
    // OnDestroy it does nothing rather than reach a destroyed entry.
    ExitLogic::OnBeforeQuit = [] {
        if (baseEntry) baseEntry->Save();
    };
    DoInit();
}

void ProjectEntry::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Back)) return;
    if (engine::UiSystem::Get().Events().IsSettling()) return;  // just after a window change, as a tap
    // A full-screen ad on top takes the key (it closes the ad), as the ad's own screen does on a phone.
    if (engine::AdsSdk::Current().FullScreenShowing()) return;
    // A showing message box is answered only with its buttons.
    if (MessageBoxManager::inst().isShowingMsgBox()) return;
    // Only the topmost window gets the key; with no window open the press is ignored.
    if (Window* top = WindowManager::inst().topWindow()) top->DoPauseKey();
}

void ProjectEntry::OnApplicationPause(bool paused) {
    // Android may end a paused app without another call, so the save cannot wait for a normal
    // exit. Resuming needs no work.
    if (paused) Save();
}

void ProjectEntry::OnDestroy() {
    // If another entry has already taken over baseEntry, its pointer must stay.
    if (baseEntry == this) baseEntry = nullptr;
}

// The preferences are saved last, so that whatever the two steps before put into them goes out in
// the same save.
void ProjectEntry::Save() {
    MoneyManager::inst().Save();
    DoSave();
    engine::Prefs::Instance().Save();
}

// The order matters: reloading before the delete would read the old values back into the managers.
void ProjectEntry::ClearCache() {
    engine::Prefs::Instance().DeleteAll();
    engine::Prefs::Instance().Save();
    ReloadStores();
}

// One line per manager that reads stored preferences into memory.
void ProjectEntry::ReloadStores() {
    // The current toggle mode is passed back in, because a plain false, as in Awake, would reset
    // it.
    if (SoundManager* sm = SoundManager::inst()) sm->Init(sm->IsOneToggle);
    ShakeManager::inst().Init();
    MoneyManager::inst().Init();
    LllBookMgr::inst().ReloadStore();
    LanguageManager::inst().ReloadStore();
}

// Store links: one implementation in StoreLinks, shared with the promotion tiles --------------------

std::string ProjectEntry::TAPTAP_MARKET_URL() {
    return StoreLinks::TapTapFormat();
}

// The views point at string literals, so they stay valid for the whole run. Google, TapTap and
// SamSung fall to the default and give an empty view.
std::string_view ProjectEntry::StorePackage(AndroidPlatform store) {
    switch (store) {
        case AndroidPlatform::HuaWei:
            return "com.huawei.appmarket";
        case AndroidPlatform::Vivo:
            return "com.bbk.appstore";
        case AndroidPlatform::C360:
            return "com.qihoo.appstore";
        case AndroidPlatform::XiaoMi:
            return "com.xiaomi.market";
        case AndroidPlatform::MeiZu:
            return "com.meizu.mstore";
        default:
            return {};
    }
}

void ProjectEntry::RateToShop() {
    const std::string& pkg = AppInfo::PackageName();
    switch (platform) {
        case AndroidPlatform::Google:
            engine::UrlOpener::Open(google_appLink);
            break;
        case AndroidPlatform::TapTap:
            RateToTapTap(tapTapId);
            break;
        case AndroidPlatform::SamSung:
            RateToSamsung(pkg);
            break;
        case AndroidPlatform::HuaWei:
        case AndroidPlatform::Vivo:
        case AndroidPlatform::C360:
        case AndroidPlatform::XiaoMi:
        case AndroidPlatform::MeiZu:
            // These five cases are the ones StorePackage names, so the package is not empty here:
            // HuaWei, for example, passes "com.huawei.appmarket". A store added to this group
            // needs its case there too.
            RateToOther(pkg, std::string(StorePackage(platform)));
            break;
        default:
            break;  // a store number this build does not know
    }
}

void ProjectEntry::RateToOther(const std::string& appPkg, const std::string& marketPkg) {
    StoreLinks::RateToOther(appPkg, marketPkg);
}

void ProjectEntry::RateToOtherURL(const std::string& url) {
    StoreLinks::RateToOtherURL(url);
}

void ProjectEntry::RateToSamsung(const std::string& appPkg) {
    StoreLinks::RateToSamsung(appPkg);
}

void ProjectEntry::RateToTapTap(int32_t id) {
    StoreLinks::RateToTapTap(id);
}

void ProjectEntry::Share() {
    LanguageManager& texts = LanguageManager::inst();  // initialised by its first look-up if need be
    ShareHelper::Share(texts.GetTxt("分享标题"), texts.GetTxt("分享内容"), google_appLink, "");
}
