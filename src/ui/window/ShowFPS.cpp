#include "ui/window/ShowFPS.h"

#include <cmath>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "ui/window/UIManager.h"

namespace {
const bool kRegistered = engine::RegisterComponent<ShowFPS>(
    "ShowFPS", [](auto& t) { t.Field("UpdateInterval", &ShowFPS::UpdateInterval); });
}  // namespace

void ShowFPS::Awake() {
    _frames = 0;
    curTime = 0;
    engine::Node* root = UIManager::inst().root.Get();
    if (!root) return;  // no UI: counted, not shown
    engine::Node* n = root->CreateChild("ShowFPS");
    engine::RectTransform& r = n->rect();
    r.anchorMin = r.anchorMax = {0, 1};
    r.pivot = {0, 1};
    r.sizeDelta = {200, 200};
    n->SetLocalPosition({100, -100, 0});
    auto* label = n->AddComponent<engine::Text>();
    label->fontSize = 40;
    label->color = engine::Color{1, 0, 0, 1};
    label->raycastTarget = false;
    label->wrap = false;
    bb = label;
    Show();
}

void ShowFPS::Update() {
    const float dt = engine::Time::deltaTime();
    if (dt <= 0) return;  // the very first frame has no elapsed time: not a frame of any rate
    _frames += 1;
    curTime += dt;
    if (UpdateInterval > 0 && curTime >= UpdateInterval) {
        // Frames over the time they really took (the interval is overshot by up to a frame); the small
        // allowance keeps float sums from reading 59.
        _fps = std::trunc(static_cast<float>(_frames) / curTime + 0.01f);
        _frames = 0;
        curTime = 0;
        Show();
    }
}

void ShowFPS::Show() {
    if (bb) bb->SetText("FPS:" + std::to_string(static_cast<int>(_fps)));
}

void ShowFPS::OnDestroy() {
    if (bb && bb->node()) engine::Node::Destroy(bb->node());
}
