#include "app/ProjectEntry.h"

#include "core/ThreadAsynManager.h"
#include "data/MoneyManager.h"
#include "data/ShakeManager.h"
#include "data/SoundManager.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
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
    // The language manager and the test build's error catcher take their places here when they exist.
    DoInit();
}

void ProjectEntry::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Back)) return;
    // A showing message box is answered only with its buttons (message boxes join with their issue).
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
}
