#pragma once
// UtilsUI: the UI code's helpers for labels, images, tweens, click and drag handlers, and conversions
// between design-space and screen sizes. Every helper first checks that the widget it is given exists
// and does nothing otherwise, so callers can pass optional widgets without tests of their own.
//
// Mind the names of the tween switches, kept as the rest of the game calls them: DisableTween switches a
// tween ON and UnDisableTween switches it OFF (the tween groups, the star row and the card shake call
// UnDisableTween to stop tweens before replaying them).
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "data/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "ui/window/UIEventTriggerListener.h"

namespace engine {
class Text;
class Image;
class RawImage;
class Tweener;
}  // namespace engine

class UtilsUI {
public:
    // The shared finish callback that does nothing (SetTweenFinishNull).
    static const std::function<void()> nullEvent;

    // Design-space size to screen pixels, and back, through UIManager's design size.
    static engine::Vec2 UISizeToScreen(engine::Vec2 ui);
    static engine::Vec2 ScreenSizeToUI(engine::Vec2 screen);

    static void SetText(engine::Text* lab, std::string_view txt);
    static void SetText(engine::Text* lab, const char* txt);  // null gives the empty text
    static void SetText(engine::Text* lab, int32_t txt);
    // Sets the picture when both are present; no sprite leaves the image as it is.
    static void SetSprite(engine::Image* _img, const std::shared_ptr<const Sprite>& _sp);
    static void SetTexture(engine::RawImage* _rawImg, const engine::TexturePtr& tex);

    // Switches the tween on, resets it to its beginning and plays it forward (backward when isBack).
    static void PlayTween(engine::Tweener* tw, bool isBack);
    static void DisableTween(engine::Tweener* tw);    // enabled = true
    static void UnDisableTween(engine::Tweener* tw);  // enabled = false
    static void DisableTweens(const std::vector<engine::Tweener*>& tws);
    static void UnDisableTweens(const std::vector<engine::Tweener*>& tws);
    // Adds a finish callback; earlier ones stay.
    static void AddTweenFinishEvent(engine::Tweener* tw, std::function<void(engine::Tweener*)> finish);
    static void AddTweenFinishEvent(engine::Tweener* tw, std::function<void()> finish);
    // Replaces every finish callback by this one.
    static void SetTweenFinishEvent(engine::Tweener* tw, std::function<void(engine::Tweener*)> finish);
    static void SetTweenFinishEvent(engine::Tweener* tw, std::function<void()> finish);
    static void SetTweenFinishNull(engine::Tweener* tw);

    // onClick of the node's pointer listener (added when missing) becomes callBack, or gets it added.
    static void SetOnClick(engine::Node* go, UIEventTriggerListener::VoidDelegate callBack);
    static void SetOnClick(engine::Component* com, UIEventTriggerListener::VoidDelegate callBack);
    static void AddOnClick(engine::Node* go, UIEventTriggerListener::VoidDelegate callBack);
    static void AddOnClick(engine::Component* com, UIEventTriggerListener::VoidDelegate callBack);
    static void SetOnDrag(engine::Node* go, UIEventTriggerListener::Vector2Delegate callBack);
    static void SetOnDragStart(engine::Node* go, UIEventTriggerListener::VoidDelegate callBack);
    static void SetOnDragEnd(engine::Node* go, UIEventTriggerListener::Vector2Delegate callBack);

private:
    static std::function<void()> BindTween(engine::Tweener* tw, std::function<void(engine::Tweener*)> finish);
};
