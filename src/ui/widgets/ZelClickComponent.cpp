/*
 * Turns pointer events into button behaviour. OnPointerEvent sends a click through the repeat
 * guard, the sound and OnClick, and sends press and release to the scale effect and to OnDown and
 * OnUp. The guard covers clicks alone; presses and releases always go through.
 */
#include "ui/widgets/ZelClickComponent.h"

#include "core/UtilsEvent.h"
#include "data/UtilsTime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ClickSound.h"

using engine::PointerEventType;

namespace {
const bool kRegistered = engine::RegisterComponent<ZelClickComponent>("ZelClickComponent", [](auto& t) {
    t.Field("hasClickSe", &ZelClickComponent::hasClickSe);
    t.Field("ac", &ZelClickComponent::ac);
    t.Field("seType", &ZelClickComponent::seType);
    t.Field("cd", &ZelClickComponent::cd);
    t.Field("hasDownScale", &ZelClickComponent::hasDownScale);
    t.Field("downScale", &ZelClickComponent::downScale);
});
}  // namespace

// Keep this list in step with the switch in OnPointerEvent: a type needs an entry in both to have
// an effect.
bool ZelClickComponent::HandlesPointerEvent(PointerEventType type) const {
    return type == PointerEventType::Click || type == PointerEventType::Down ||
           type == PointerEventType::Exit || type == PointerEventType::Up;
}

void ZelClickComponent::OnPointerEvent(PointerEventType type, engine::PointerEventData& /*data*/) {
    switch (type) {
        case PointerEventType::Click:
            Click();
            break;
        case PointerEventType::Down:
            Press();
            break;
        // Leaving the button counts as a release, so a pointer that slides off does not leave it
        // scaled down.
        case PointerEventType::Exit:
        case PointerEventType::Up:
            Release();
            break;
        default:
            break;
    }
}

void ZelClickComponent::Click() {
    // A cd below 1 turns the guard off. With cd = 300 and a click taken at 10000, clicks up to
    // 10299 are dropped, while 10300 or an earlier time such as 9000 passes. A dropped click
    // leaves pct alone, so steady tapping still gets through.
    if (cd >= 1) {
        const int64_t now = UtilsTime::GetNowMilSecond();
        // A local clock set back (daylight saving ends, the user fixes the date) must not lock the button
        // until it catches up again, so only a click shortly after the last one is dropped.
        if (now >= pct && now < pct + cd) return;
        pct = now;
    }
    if (hasClickSe) ClickSound::Play(ac, seType);
    if (OnClick) OnClick(node());
}

void ZelClickComponent::Press() {
    if (hasDownScale) ScaleTo(downScale);
    if (OnDown) OnDown(node());
}

void ZelClickComponent::Release() {
    // Returns to a scale of 1, not to the scale before the press, so a button using this effect
    // should rest at 1.
    if (hasDownScale) ScaleTo(1);
    if (OnUp) OnUp(node());
}

void ZelClickComponent::ScaleTo(float scale) {
    engine::TweenScale::Begin(node(), kPressSeconds, {scale, scale, scale});
}

void ZelClickComponent::AddText_Editor() {
    engine::Node* n = node();
    // An existing text is kept, so a second call does not add another label.
    if (!n || n->GetComponentInChildren<engine::Text>(true)) return;
    engine::Node* child = n->CreateChild("Text");
    child->SetLocalPosition({0, 0, 0});
    child->SetLocalScale(engine::Vec3::One());
    engine::RectTransform& r = child->rect();
    // Anchors in opposite corners with no extra size stretch the label over the whole button.
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    auto* label = child->AddComponent<engine::Text>();
    label->fontSize = 32;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->text = "Button";
    label->color = {0, 0, 0, 1};
}
