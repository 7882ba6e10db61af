/*
 * Sets the top inset of a UI area in the first Update after enabling: the screen's shape picks
 * normalTop or adpateTop, and Adapter changes height and position together so that only the upper
 * edge moves.
 */
#include "ui/window/UIPosAdapter.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiSystem.h"

namespace {
const bool kRegistered = engine::RegisterComponent<UIPosAdapter>("UIPosAdapter", [](auto& t) {
    t.Field("isOnlyIos", &UIPosAdapter::isOnlyIos);
    t.Field("normalTop", &UIPosAdapter::normalTop);
    t.Field("adpateTop", &UIPosAdapter::adpateTop);
    t.Field("needAdapteWHRate", &UIPosAdapter::needAdapteWHRate);
    t.Field("target", &UIPosAdapter::target);
});
}  // namespace

void UIPosAdapter::Update() {
    if (isSeted) return;
    isSeted = true;
    Adapter();
}

bool UIPosAdapter::IsNormalScreen(engine::Vec2 screen) const {
    if (isOnlyIos) return true;
    const float longer = std::max(screen.x, screen.y);
    // A screen without a size counts as normal, which also avoids dividing by zero.
    return longer <= 0 || std::min(screen.x, screen.y) / longer > 0.5f;
}

void UIPosAdapter::Adapter() {
    if (!target && node() && node()->HasRect()) target = node();
    engine::Node* t = target.Get();
    if (!t || !t->HasRect()) return;
    const float top =
        static_cast<float>(IsNormalScreen(engine::UiSystem::Get().ScreenSize()) ? normalTop : adpateTop);
    // The upper-right corner's offset from its anchor moves to y = -top; the lower-left corner stays.
    engine::RectTransform& r = t->rect();
    // With height delta 0, y 0, pivot 0.5 and top 80, change is -80: the height delta becomes -80
    // and y -40, so the upper offset is -80 and the lower stays 0. Running it again gives change
    // 0.
    engine::Vec3 pos = t->localPosition();
    const float offsetMaxY = pos.y + r.sizeDelta.y * (1 - r.pivot.y);
    const float change = -top - offsetMaxY;
    r.sizeDelta.y += change;
    pos.y += change * r.pivot.y;
    t->SetLocalPosition(pos);
}
