#include "ui/window/UIManager.h"

#include <cmath>

#include "data/AssetsManager.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"
#include "ui/window/MessageBoxManager.h"
#include "ui/window/WindowManager.h"
#include "ui/window/WindowTransformManager.h"

namespace {

constexpr const char* kRootPath = "UI/UIEngine";
constexpr const char* kLayers[] = {"windows", "message", "top"};

int32_t Truncate(float v) {
    return std::isfinite(v) ? static_cast<int32_t>(v) : 0;
}

}  // namespace

void UIManager::Init() {
    if (engine::Node* existing = root.Get(); existing && !existing->IsDestroyPending()) return;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
        engine::Log::Error("UIManager.Init: there is no scene");
        return;
    }
    engine::Node* r = AssetsManager::inst().Load<engine::Node>(kRootPath, true);
    if (!r) r = scene->CreateNode("UIEngine");  // the loader said why; bare layers keep the game going
    for (const char* layer : kLayers)
        if (!r->FindChild(layer)) r->CreateChild(layer);
    root = r;
    scaler = r->GetComponent<engine::CanvasScaler>();
    r->dontDestroyOnLoad = true;
    WindowManager::inst().StartDepth = static_cast<int>(DepthType::Windows);
    WindowManager::inst().parent = r->FindChild("windows");
    if (scaler) {
        w = scaler->referenceResolution.x;
        h = scaler->referenceResolution.y;
    }
    UpdateScreenSize();
    // Once a process, for whichever manager is there then (tests start fresh ones); nothing is removed at
    // exit, where the UI system may already be gone.
    static const bool listening = [] {
        engine::UiSystem::Get().OnScreenSize.Add([](engine::Vec2) {
            if (_inst && _inst->root) _inst->UpdateScreenSize();
        });
        return true;
    }();
    (void)listening;
    InitOverlays();
}

void UIManager::UpdateScreenSize() {
    ScreenWidth = GetScreenWidth();
    ScreenHeight = GetScreenHeight();
}

// Without a scaler the design space is the screen's pixels; with one, the side the match weight keeps
// has its reference length and the other follows the screen's aspect (the canvas agrees exactly).
int32_t UIManager::GetScreenWidth() const {
    const engine::Vec2 px = ScreenPixels();
    if (!scaler) return Truncate(px.x);
    return Truncate(scaler->DesignSizeFor(px).x);
}

int32_t UIManager::GetScreenHeight() const {
    const engine::Vec2 px = ScreenPixels();
    if (!scaler) return Truncate(px.y);
    return Truncate(scaler->DesignSizeFor(px).y);
}

void UIManager::InitOverlays() {
    WindowTransformManager::inst().Init(root.Get());
    MessageBoxManager::inst().Init(root.Get() ? root->FindChild("message") : nullptr);
}

engine::Vec2 UIManager::ScreenPixels() {
    return engine::UiSystem::Get().ScreenSize();
}
