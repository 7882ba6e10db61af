/*
 * Gives UI code short calls for widgets, tweens and pointer handlers. Size conversions share
 * PixelsPerUnit, which reads UIManager's current design size on each call. Handler setters go
 * through the node's one UIEventTriggerListener: the Set versions empty a list before adding to
 * it, and the Add versions keep what is there. Tween callbacks that want their tween are first
 * wrapped by BindTween into the plain form the tweener stores.
 */
#include "ui/window/UtilsUI.h"

#include <string>

#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "ui/window/UIManager.h"

using engine::Tweener;
using engine::Vec2;

const std::function<void()> UtilsUI::nullEvent = [] {};

namespace {

// Screen pixels per design unit along each axis; 1 before UIManager knows the design size.
Vec2 PixelsPerUnit() {
    const Vec2 screen = engine::UiSystem::Get().ScreenSize();
    const UIManager& ui = UIManager::inst();
    // A 1920 x 1080 screen with a 1280 x 720 design size gives 1.5 on both axes, so a UI size of
    // 100 x 40 is 150 x 60 pixels. Testing for a positive size also prevents a division by zero.
    return {ui.ScreenWidth > 0 ? screen.x / static_cast<float>(ui.ScreenWidth) : 1.0f,
            ui.ScreenHeight > 0 ? screen.y / static_cast<float>(ui.ScreenHeight) : 1.0f};
}

}  // namespace

Vec2 UtilsUI::UISizeToScreen(Vec2 ui) {
    const Vec2 k = PixelsPerUnit();
    return {ui.x * k.x, ui.y * k.y};
}

Vec2 UtilsUI::ScreenSizeToUI(Vec2 screen) {
    const Vec2 k = PixelsPerUnit();
    // The factor is 0 when the screen size is still 0; the result is then 0 rather than a division
    // by zero.
    return {k.x != 0 ? screen.x / k.x : 0, k.y != 0 ? screen.y / k.y : 0};
}

void UtilsUI::SetText(engine::Text* lab, std::string_view txt) {
    if (lab) lab->SetText(txt);
}

void UtilsUI::SetText(engine::Text* lab, const char* txt) {
    // A string_view must not be built from a null pointer, so null is replaced first.
    SetText(lab, std::string_view(txt ? txt : ""));
}

void UtilsUI::SetText(engine::Text* lab, int32_t txt) {
    // The temporary string lives until the call returns, so the view is valid during SetText but
    // not after it.
    SetText(lab, std::string_view(std::to_string(txt)));
}

void UtilsUI::SetSprite(engine::Image* _img, const std::shared_ptr<const Sprite>& _sp) {
    if (_img && _sp) _img->SetSprite(_sp->path);
}

void UtilsUI::SetTexture(engine::RawImage* _rawImg, const engine::TexturePtr& tex) {
    if (_rawImg && tex) _rawImg->SetTexture(tex);
}

void UtilsUI::PlayTween(Tweener* tw, bool isBack) {
    if (!tw) return;
    tw->SetEnabled(true);
    tw->ResetToBeginning();
    tw->Play(!isBack);
}

void UtilsUI::DisableTween(Tweener* tw) {
    if (tw) tw->SetEnabled(true);
}

void UtilsUI::UnDisableTween(Tweener* tw) {
    if (tw) tw->SetEnabled(false);
}

void UtilsUI::DisableTweens(const std::vector<Tweener*>& tws) {
    for (Tweener* tw : tws) DisableTween(tw);
}

void UtilsUI::UnDisableTweens(const std::vector<Tweener*>& tws) {
    for (Tweener* tw : tws) UnDisableTween(tw);
}

// Adapts a callback that takes the tween to one without arguments. The tween is held as a Ref and
// looked up when the callback runs, not kept as a raw pointer. An empty finish makes a callback
// that does nothing.
std::function<void()> UtilsUI::BindTween(Tweener* tw, std::function<void(Tweener*)> finish) {
    engine::Ref<Tweener> ref(tw);
    return [ref, finish = std::move(finish)] {
        if (finish) finish(ref.Get());
    };
}

void UtilsUI::AddTweenFinishEvent(Tweener* tw, std::function<void(Tweener*)> finish) {
    if (tw) tw->AddOnFinished(BindTween(tw, std::move(finish)));
}

void UtilsUI::AddTweenFinishEvent(Tweener* tw, std::function<void()> finish) {
    // Needs no BindTween, since the callback already has the form the tweener takes.
    if (tw) tw->AddOnFinished(std::move(finish));
}

void UtilsUI::SetTweenFinishEvent(Tweener* tw, std::function<void(Tweener*)> finish) {
    if (tw) tw->SetOnFinished(BindTween(tw, std::move(finish)));
}

void UtilsUI::SetTweenFinishEvent(Tweener* tw, std::function<void()> finish) {
    if (tw) tw->SetOnFinished(std::move(finish));
}

void UtilsUI::SetTweenFinishNull(Tweener* tw) {
    // Passes a real function that does nothing, because calling an empty std::function throws.
    if (tw) tw->SetOnFinished(nullEvent);
}

void UtilsUI::SetOnClick(engine::Node* go, UIEventTriggerListener::VoidDelegate callBack) {
    if (!go) return;
    UIEventTriggerListener* l = UIEventTriggerListener::Get(go);
    // Without this, setting a handler again on a reused node would run the old one as well. It
    // also drops handlers that came from AddOnClick.
    l->onClick.RemoveAll();
    l->onClick.Add(std::move(callBack));
}

void UtilsUI::SetOnClick(engine::Component* com, UIEventTriggerListener::VoidDelegate callBack) {
    if (com) SetOnClick(com->node(), std::move(callBack));
}

void UtilsUI::AddOnClick(engine::Node* go, UIEventTriggerListener::VoidDelegate callBack) {
    // The null check has to come first, as Get returns null for a null node and the result is used
    // at once.
    if (go) UIEventTriggerListener::Get(go)->onClick.Add(std::move(callBack));
}

void UtilsUI::AddOnClick(engine::Component* com, UIEventTriggerListener::VoidDelegate callBack) {
    if (com) AddOnClick(com->node(), std::move(callBack));
}

void UtilsUI::SetOnDrag(engine::Node* go, UIEventTriggerListener::Vector2Delegate callBack) {
    if (!go) return;
    UIEventTriggerListener* l = UIEventTriggerListener::Get(go);
    l->onDrag.RemoveAll();
    // A filled onDrag also makes the listener's TakesEvent accept Drag, so setting a handler
    // changes which object gets the drag.
    l->onDrag.Add(std::move(callBack));
}

void UtilsUI::SetOnDragStart(engine::Node* go, UIEventTriggerListener::VoidDelegate callBack) {
    if (!go) return;
    UIEventTriggerListener* l = UIEventTriggerListener::Get(go);
    // Clears the start handlers alone; those for dragging and for its end are separate lists and
    // stay.
    l->onDragStart.RemoveAll();
    l->onDragStart.Add(std::move(callBack));
}

void UtilsUI::SetOnDragEnd(engine::Node* go, UIEventTriggerListener::Vector2Delegate callBack) {
    if (!go) return;
    UIEventTriggerListener* l = UIEventTriggerListener::Get(go);
    l->onDragEnd.RemoveAll();
    // The vector this callback receives is the last movement, not the total distance of the drag.
    l->onDragEnd.Add(std::move(callBack));
}
