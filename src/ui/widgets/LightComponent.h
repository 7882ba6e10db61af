#pragma once
// LightComponent: switches a UI graphic between an "off" colour (`close`) and an "on" colour (`open`),
// at once or, with `isTween`, fading over `tweenDuration` seconds. OnOpen / OnClose are told when the
// graphic has reached the colour. The graphic is the template's, else the node's own, else the first one
// below it (hidden nodes too); without any graphic the calls do nothing.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class Graphic;
class TweenColor;
}  // namespace engine

class LightComponent : public engine::Component {
public:
    std::function<void()> OnClose;
    std::function<void()> OnOpen;
    engine::Color close{0.5f, 0.5f, 0.5f, 1};
    engine::Color open{1, 1, 1, 1};
    engine::Ref<engine::Graphic> graphic;
    bool isTween = false;
    float tweenDuration = 0.5f;
    engine::Ref<engine::TweenColor> tc;
    bool isOpen = false;

    void Open();
    void Open(engine::Color _open);
    void Open(engine::Color _close, engine::Color _open);
    void Close();

    void DumpState(engine::DumpWriter& out) const override;

protected:
    void Awake() override;

private:
    void Fade(bool toOpen);
};
