#include "app/ProjectEntry.h"

#include "core/ThreadAsynManager.h"
#include "data/ErrorCatch.h"
#include "data/LanguageManager.h"
#include "data/MoneyManager.h"
#include "data/ShakeManager.h"
#include "data/SoundManager.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "ui/window/ExitLogic.h"
#include "ui/window/MessageBoxManager.h"
#include "ui/window/UIManager.h"
#include "ui/window/Window.h"
#include "ui/window/WindowManager.h"

namespace {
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
    ExitLogic::OnBeforeQuit = [] {
        if (baseEntry) baseEntry->Save();
    };
    DoInit();
}

void ProjectEntry::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Back)) return;
    if (engine::UiSystem::Get().Events().IsSettling()) return;  // just after a window change, as a tap
    // A showing message box is answered only with its buttons.
    if (MessageBoxManager::inst().isShowingMsgBox()) return;
    if (Window* top = WindowManager::inst().topWindow()) top->DoPauseKey();
}

void ProjectEntry::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void ProjectEntry::OnDestroy() {
    if (baseEntry == this) baseEntry = nullptr;
}

void ProjectEntry::Save() {
    MoneyManager::inst().Save();
    DoSave();
    engine::Prefs::Instance().Save();
}

void ProjectEntry::ClearCache() {
    engine::Prefs::Instance().DeleteAll();
    engine::Prefs::Instance().Save();
    ReloadStores();
}

// One line per manager that reads stored preferences into memory.
void ProjectEntry::ReloadStores() {
    if (SoundManager* sm = SoundManager::inst()) sm->Init(sm->IsOneToggle);
    ShakeManager::inst().Init();
    MoneyManager::inst().Init();
}
