#pragma once
// TweenInOutComponent: opens and closes a panel with an "in" and an "out" tween from its template, and
// shows a mask node over it while either runs so that nothing beneath can be tapped mid-animation.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweener.h"

class TweenInOutComponent : public engine::Component {
public:
    std::function<void()> OnTweenInEvent;
    std::function<void()> OnTweenOutEvent;
    engine::Ref<engine::Tweener> tw_in;
    engine::Ref<engine::Tweener> tw_out;
    engine::Ref<engine::Node> maskGo;

    void PlayTweenIn();
    void PlayTweenOut();

protected:
    void Awake() override;
};
